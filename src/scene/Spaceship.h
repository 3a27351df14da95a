// The player's ship: flies under the player root, owns the laser beams it
// fired, carries the tongue and wobbles when an asteroid hits it.
#pragma once

#include <memory>
#include <vector>

#include "scene/LaserBeam.h"
#include "scene/SceneObject.h"

namespace plinkastrovenor::assets {
class Model;
}

namespace plinkastrovenor::scene {

class Spaceship : public SceneObject {
 public:
  Spaceship(const glm::mat4& initialMatrix, int32_t initialTypeId, game::GameState* state,
            std::unique_ptr<render::ShaderProgram>* bloomSlot,
            std::unique_ptr<render::ShaderProgram>* lightBoxSlot,
            std::unique_ptr<render::ShaderProgram>* wireframeSlot);

  glm::mat4 transform{1.0f};  // attitude below the player root, set by the flight controls
  std::vector<std::unique_ptr<LaserBeam>> lasers;  // in firing order
  assets::Model* laserModel = nullptr;             // not owned
  btCollisionWorld* collisionWorld = nullptr;      // not owned; where the beams live
  std::unique_ptr<render::ShaderProgram>* bloomProgram;
  std::unique_ptr<render::ShaderProgram>* lightBoxProgram;
  float hitTime = 0.0f;
  bool steady = true;
};

}  // namespace plinkastrovenor::scene
