// The laser beam.
#include "scene/LaserBeam.h"

namespace plinkastrovenor::scene {

LaserBeam::LaserBeam(const glm::mat4& initialMatrix, int32_t initialTypeId, game::GameState* state,
                     std::unique_ptr<render::ShaderProgram>* lightBoxSlot,
                     std::unique_ptr<render::ShaderProgram>* wireframeSlot)
    : SceneObject(initialMatrix, initialTypeId, state, wireframeSlot), lightBoxProgram(lightBoxSlot) {}

}  // namespace plinkastrovenor::scene
