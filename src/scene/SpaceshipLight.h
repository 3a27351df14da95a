// The glowing box in front of the ship, also the scene's second point light.
#pragma once

#include <memory>

#include "scene/SceneObject.h"

namespace plinkastrovenor::scene {

class SpaceshipLight : public SceneObject {
 public:
  SpaceshipLight(const glm::mat4& initialMatrix, int32_t initialTypeId, game::GameState* state,
                 std::unique_ptr<render::ShaderProgram>* lightBoxSlot,
                 std::unique_ptr<render::ShaderProgram>* wireframeSlot);

  glm::vec3 getPosition() const override;

  glm::mat4 transform{1.0f};  // set by the flight controls every frame
  std::unique_ptr<render::ShaderProgram>* lightBoxProgram;
};

}  // namespace plinkastrovenor::scene
