// Flight, drawing and hits of a laser beam.
#include "scene/LaserBeam.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "assets/Mesh.h"
#include "render/ShaderProgram.h"

namespace plinkastrovenor::scene {

namespace {
constexpr double kBeamSpeed = 35.0;  // units per second along -z, relative to the ship
const glm::vec3 kBeamLightColor{20.0f, 0.0f, 0.0f};
// The laser mesh is 0.6 long along z, the length of the beam's collision
// box. It is drawn as a bolt up to kBoltLength long that trails back from
// the box's front end, so that a shot reads as a streak rather than a dot.
constexpr float kMeshLength = 0.6f;
constexpr float kBoltLength = 3.0f;
}  // namespace

LaserBeam::LaserBeam(const glm::mat4& initialMatrix, int32_t initialTypeId, game::GameEvents* eventsIn,
                     const render::ShaderProgram* lightBox, const render::ShaderProgram* wireframe)
    : SceneObject(initialMatrix, initialTypeId, eventsIn, wireframe), lightBoxProgram(lightBox) {}

void LaserBeam::update(float dt) {
  if (alive) {
    life -= static_cast<double>(dt);
    const float step = static_cast<float>(-kBeamSpeed * static_cast<double>(dt));
    transform = glm::translate(transform, glm::vec3(0.0f, 0.0f, step));
    return;
  }
  life = -1.0;
  removeFromCollisionWorld();
}

glm::mat4 LaserBeam::shownModel(const glm::mat4& shipModel) const {
  // Only the ship's depth carries over: the beam keeps the lane it was fired
  // in while the ship steers and turns.
  return glm::translate(transform, glm::vec3(0.0f, 0.0f, shipModel[3][2]));
}

glm::mat4 LaserBeam::boltModel(const glm::mat4& shown) const {
  // The bolt grows out of the ship over its first units of flight instead
  // of reaching back through it.
  const float travelled = std::max(0.0f, -transform[3][2]);
  const float length = std::clamp(kMeshLength + travelled, kMeshLength, kBoltLength);
  const glm::mat4 centred = glm::translate(shown, glm::vec3(0.0f, 0.0f, 0.5f * (length - kMeshLength)));
  return glm::scale(centred, glm::vec3(1.0f, 1.0f, length / kMeshLength));
}

void LaserBeam::placeCollision(const glm::mat4& shipModel) {
  if (alive && collisionObject) {
    setCollisionTransform(*collisionObject, shownModel(shipModel));
  }
}

void LaserBeam::draw(const render::FrameView& /*frame*/, const core::RenderSettings& settings,
                     const glm::mat4& parent) const {
  if (!alive) {
    return;
  }
  const glm::mat4 model = boltModel(shownModel(parent));
  const render::ShaderProgram& program = useProgramFor(*lightBoxProgram, model, settings);
  if (!settings.wireframe()) {
    program.set(render::kLightColor, kBeamLightColor);
  }
  drawMeshes(program, settings);
}

bool LaserBeam::isSpent() const { return !alive; }

void LaserBeam::onCollision(int32_t partnerTypeId) {
  if (reportCollision("Laser", partnerTypeId, {kAsteroidType, kPumpkinType})) {
    alive = false;
  }
}

}  // namespace plinkastrovenor::scene
