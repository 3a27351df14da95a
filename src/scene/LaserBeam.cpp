// Flight, drawing and hits of a laser beam.
#include "scene/LaserBeam.h"

#include <btBulletCollisionCommon.h>

#include <glm/gtc/matrix_transform.hpp>

#include "assets/Mesh.h"
#include "core/Toggles.h"
#include "render/ShaderProgram.h"

namespace plinkastrovenor::scene {

namespace {
constexpr double kBeamSpeed = 35.0;  // units per second along -z, relative to the ship
const glm::vec3 kBeamLightColor{20.0f, 0.0f, 0.0f};
}  // namespace

LaserBeam::LaserBeam(const glm::mat4& initialMatrix, int32_t initialTypeId, game::GameState* state,
                     std::unique_ptr<render::ShaderProgram>* lightBoxSlot,
                     std::unique_ptr<render::ShaderProgram>* wireframeSlot)
    : SceneObject(initialMatrix, initialTypeId, state, wireframeSlot), lightBoxProgram(lightBoxSlot) {}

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

void LaserBeam::placeCollision(const glm::mat4& shipModel) {
  if (alive && collisionObject) {
    setCollisionTransform(*collisionObject, shownModel(shipModel));
  }
}

void LaserBeam::draw(const glm::mat4& /*projectionMatrix*/, const glm::mat4& /*viewMatrix*/,
                     const glm::mat4& /*viewProjectMatrix*/, const glm::mat4& parent) {
  if (!alive) {
    return;
  }
  const glm::mat4 model = shownModel(parent);
  const render::ShaderProgram& program = useProgramFor(*lightBoxProgram, model);
  if (core::renderMode != 1) {
    program.setVec3("lightColor", kBeamLightColor);
  }
  drawMeshes(program);
}

bool LaserBeam::isSpent() const { return !alive; }

void LaserBeam::onCollision(int32_t partnerTypeId) {
  if (reportCollision("Laser", partnerTypeId, {kAsteroidType, kPumpkinType})) {
    alive = false;
  }
}

}  // namespace plinkastrovenor::scene
