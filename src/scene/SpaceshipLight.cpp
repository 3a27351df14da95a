// The spaceship's light box: drawing and its (never expected) reaction.
#include "scene/SpaceshipLight.h"

#include <iostream>

#include "assets/Mesh.h"
#include "render/ShaderProgram.h"

namespace plinkastrovenor::scene {

namespace {
const glm::vec3 kLightColor{0.0f, 1.5f, 40.0f};
}

// The wireframe program goes to the base class and the light box program is kept here as a bare
// pointer. It must outlive this object and be non-null by the first draw, which dereferences it in
// wireframe mode too.
SpaceshipLight::SpaceshipLight(const glm::mat4& initialMatrix, int32_t initialTypeId,
                               game::GameEvents* eventsIn,
                               const render::ShaderProgram* lightBox,
                               const render::ShaderProgram* wireframe)
    : SceneObject(initialMatrix, initialTypeId, eventsIn, wireframe), lightBoxProgram(lightBox) {}

void SpaceshipLight::update(float /*dt*/) {}

void SpaceshipLight::draw(const render::FrameView& /*frame*/, const core::RenderSettings& settings,
                          const glm::mat4& parent) const {
  // The parent stands on the left, so transform applies first: with no rotation or scale, a parent
  // at (5, 0, 0) and a transform at (0, 0, -2) put the box at (5, 0, -2).
  const glm::mat4 model = parent * transform;
  const bool wireframe = settings.wireframe();
  const render::ShaderProgram& program = useProgramFor(*lightBoxProgram, model, settings);
  if (!wireframe) {
    program.set(render::kLightColor, kLightColor);
    program.set(render::kSpaceship, 1);
  }
  drawPlayerShipMeshes(program, settings);
  if (!wireframe) {
    program.set(render::kSpaceshipLight, 0);
  }
}

// glm stores matrices by column, so index 3 is the translation; an identity transform gives (0, 0,
// 0).
glm::vec3 SpaceshipLight::getPosition() const { return glm::vec3(transform[3]); }

// Changes no state and emits no game event.
void SpaceshipLight::onCollision(int32_t partnerTypeId) {
  std::cout << "SpaceshipLight collided with something" << partnerTypeId << std::endl;
}

}  // namespace plinkastrovenor::scene
