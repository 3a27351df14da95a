// The pumpkin.
#include "scene/Pumpkin.h"

namespace plinkastrovenor::scene {

Pumpkin::Pumpkin(const glm::mat4& initialMatrix, game::GameState* state,
           std::unique_ptr<render::ShaderProgram>* bloomSlot,
           std::unique_ptr<render::ShaderProgram>* wireframeSlot)
    : SceneObject(initialMatrix, kPumpkinType, state, wireframeSlot), bloomProgram(bloomSlot) {}

glm::vec3 Pumpkin::getPosition() const { return glm::vec3(transform[3]); }

}  // namespace plinkastrovenor::scene
