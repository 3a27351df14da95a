// A rock of the level: spins in place, costs a life when flown into, vanishes when shot.
#pragma once

#include <memory>

#include "scene/SceneObject.h"

namespace plinkastrovenor::scene {

class Asteroid : public SceneObject {
 public:
  Asteroid(const glm::mat4& initialMatrix, game::GameState* state,
       std::unique_ptr<render::ShaderProgram>* bloomSlot,
       std::unique_ptr<render::ShaderProgram>* wireframeSlot);

  // The translation of transform: where the object sits in the level.
  glm::vec3 getPosition() const override;

  glm::mat4 transform{1.0f};
  std::unique_ptr<render::ShaderProgram>* bloomProgram;
  glm::vec3 spinAxis{0.0f, 1.0f, 0.0f};
  bool intact = true;
  float crashTime = 0.0f;  // seconds since the ship hit it
  bool gone = false;       // no longer drawn
};

}  // namespace plinkastrovenor::scene
