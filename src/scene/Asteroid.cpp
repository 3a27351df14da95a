// The asteroid.
#include "scene/Asteroid.h"

namespace plinkastrovenor::scene {

Asteroid::Asteroid(const glm::mat4& initialMatrix, game::GameState* state,
           std::unique_ptr<render::ShaderProgram>* bloomSlot,
           std::unique_ptr<render::ShaderProgram>* wireframeSlot)
    : SceneObject(initialMatrix, kAsteroidType, state, wireframeSlot), bloomProgram(bloomSlot) {}

glm::vec3 Asteroid::getPosition() const { return glm::vec3(transform[3]); }

}  // namespace plinkastrovenor::scene
