// A pumpkin of the level: spins in place, caught by the tongue for points, splats when hit.
#pragma once

#include <memory>

#include "scene/SceneObject.h"

namespace plinkastrovenor::scene {

class Pumpkin : public SceneObject {
 public:
  Pumpkin(const glm::mat4& initialMatrix, game::GameState* state,
       std::unique_ptr<render::ShaderProgram>* bloomSlot,
       std::unique_ptr<render::ShaderProgram>* wireframeSlot);

  // The translation of transform: where the object sits in the level.
  glm::vec3 getPosition() const override;

  glm::mat4 transform{1.0f};
  std::unique_ptr<render::ShaderProgram>* bloomProgram;
  bool intact = true;
  float eatenTime = 0.0f;  // seconds since the tongue caught it
  bool gone = false;       // no longer drawn
};

}  // namespace plinkastrovenor::scene
