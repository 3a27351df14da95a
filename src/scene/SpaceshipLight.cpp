// The spaceship's light box.
#include "scene/SpaceshipLight.h"

namespace plinkastrovenor::scene {

SpaceshipLight::SpaceshipLight(const glm::mat4& initialMatrix, int32_t initialTypeId,
                               game::GameState* state,
                               std::unique_ptr<render::ShaderProgram>* lightBoxSlot,
                               std::unique_ptr<render::ShaderProgram>* wireframeSlot)
    : SceneObject(initialMatrix, initialTypeId, state, wireframeSlot), lightBoxProgram(lightBoxSlot) {}

glm::vec3 SpaceshipLight::getPosition() const { return glm::vec3(transform[3]); }

}  // namespace plinkastrovenor::scene
