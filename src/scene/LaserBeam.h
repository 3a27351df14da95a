// One shot of the laser: a glowing bar that flies ahead of the ship.
#pragma once

#include <memory>

#include "scene/SceneObject.h"

namespace plinkastrovenor::scene {

class LaserBeam : public SceneObject {
 public:
  LaserBeam(const glm::mat4& initialMatrix, int32_t initialTypeId, game::GameState* state,
            std::unique_ptr<render::ShaderProgram>* lightBoxSlot,
            std::unique_ptr<render::ShaderProgram>* wireframeSlot);

  glm::mat4 transform{1.0f};
  std::unique_ptr<render::ShaderProgram>* lightBoxProgram;
  double life = 3.0;  // seconds left
  bool alive = true;  // false once it hit something
};

}  // namespace plinkastrovenor::scene
