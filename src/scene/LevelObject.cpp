// Spin, hit clock and drawing of the level's objects.
#include "scene/LevelObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include "render/ShaderProgram.h"
#include "scene/CollisionDispatch.h"

namespace plinkastrovenor::scene {

LevelObject::LevelObject(const glm::mat4& initialMatrix, int32_t objectTypeId, game::GameEvents* eventsIn,
                         const render::ShaderProgram* bloom, const render::ShaderProgram* wireframe,
                         const glm::vec3& axis, float specularStrength)
    : SceneObject(initialMatrix, objectTypeId, eventsIn, wireframe),
      bloomProgram(bloom),
      spinAxis(axis),
      specularStrength_(specularStrength) {}

void LevelObject::update(float dt) {
  if (intact) {
    // The rotation is multiplied on the right, so the object turns about its own origin and the
    // translation in transform stays put.
    transform = glm::rotate(transform, dt, spinAxis);
    if (collisionObject) {
      setCollisionTransform(*collisionObject, transform);
    }
    return;
  }
  if (!gone) {
    // The clock advances before the size is tested, and the test is strict: a pumpkin at 0.8 - 2.0
    // * 0.4 = 0 is still kept, and goes on the first update past that.
    hitClock() += dt;
    gone = hitSize() < 0.0f;
  }
  // Runs on every update after the hit, also when the hit set gone at once; repeating it is
  // harmless, as an unregistered object is skipped.
  removeFromCollisionWorld();
}

void LevelObject::draw(const render::FrameView& /*frame*/, const core::RenderSettings& settings,
                       const glm::mat4& parent) const {
  glm::mat4 model = parent * transform;
  if (!intact) {
    if (gone) {
      return;
    }
    // Applied before transform, so the shrinking and spinning happen about the object's own
    // centre.
    model = model * hitTransform();
  }
  const render::ShaderProgram& program = useProgramFor(*bloomProgram, model, settings);
  if (!settings.wireframe()) {
    program.set(render::kColorChange, glm::vec3(0.0f));
    program.set(render::kSpecularStrength, specularStrength_);
  }
  drawMeshes(program, settings);
}

// Not clamped at zero, because update needs the negative result to end the animation.
float LevelObject::shrinkingSize(float startSize, float shrinkRate, float t) {
  return startSize - shrinkRate * t;
}

glm::vec3 LevelObject::getPosition() const { return glm::vec3(transform[3]); }

bool LevelObject::isSpent() const { return !intact; }

}  // namespace plinkastrovenor::scene
