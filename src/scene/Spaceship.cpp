// The spaceship.
#include "scene/Spaceship.h"

namespace plinkastrovenor::scene {

Spaceship::Spaceship(const glm::mat4& initialMatrix, int32_t initialTypeId, game::GameState* state,
                     std::unique_ptr<render::ShaderProgram>* bloomSlot,
                     std::unique_ptr<render::ShaderProgram>* lightBoxSlot,
                     std::unique_ptr<render::ShaderProgram>* wireframeSlot)
    : SceneObject(initialMatrix, initialTypeId, state, wireframeSlot),
      bloomProgram(bloomSlot),
      lightBoxProgram(lightBoxSlot) {}

}  // namespace plinkastrovenor::scene
