// The pumpkin: spin, eaten animation, drawing and reactions.
#include "scene/Pumpkin.h"

#include <btBulletCollisionCommon.h>

#include <glm/gtc/matrix_transform.hpp>

#include "game/GameEvents.h"

namespace plinkastrovenor::scene {

namespace {

constexpr float kSpecularStrength = 1.0f;
const glm::vec3 kSpinAxis{0.25f, 1.0f, 0.0f};
constexpr float kEatenSpinRate = 10.0f;   // radians per second
constexpr float kEatenStartSize = 0.8f;
constexpr float kEatenShrinkRate = 2.0f;  // of the size per second: gone after 0.4 s
}  // namespace

Pumpkin::Pumpkin(const glm::mat4& initialMatrix, game::GameEvents* eventsIn,
                 const render::ShaderProgram* bloom,
                 const render::ShaderProgram* wireframe)
    : LevelObject(initialMatrix, kPumpkinType, eventsIn, bloom, wireframe, kSpinAxis,
                  kSpecularStrength) {}

float Pumpkin::hitSize() const { return shrinkingSize(kEatenStartSize, kEatenShrinkRate, eatenTime); }

glm::mat4 Pumpkin::eatenTransform() const {
  const glm::mat4 eaten = glm::rotate(glm::mat4(1.0f), kEatenSpinRate * eatenTime, kSpinAxis);
  return glm::scale(eaten, glm::vec3(hitSize()));
}

void Pumpkin::onCollision(int32_t partnerTypeId) {
  if (!reportCollision("Pumpkin", partnerTypeId, {kSpaceshipType, kTongueType, kLaserBeamType})) {
    return;
  }
  // NOTE: no test of intact here: a repeated report acts again.
  if (partnerTypeId == kTongueType) {
    emit(game::GameEvent::kPumpkinEaten);
    intact = false;
    gone = false;
    eatenTime = 0.0f;
  } else {
    splat();
  }
}

void Pumpkin::splat() {
  intact = false;
  gone = true;
  eatenTime = 0.0f;
  emit(game::GameEvent::kPumpkinSplat);
}

}  // namespace plinkastrovenor::scene
