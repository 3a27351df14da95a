// The asteroid: spin, crash animation, drawing and reactions.
#include "scene/Asteroid.h"

#include <btBulletCollisionCommon.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>

#include "game/GameEvents.h"

namespace plinkastrovenor::scene {

namespace {

constexpr float kSpecularStrength = 0.1f;
constexpr float kCrashRiseSpeed = 18.0f;  // units per second along the rock's own y
constexpr float kCrashShrinkRate = 2.0f;  // of the size per second: gone after 0.5 s
constexpr float kCrashSpinRate = 20.0f;   // radians per second
const glm::vec3 kCrashSpinAxis{0.25f, 1.0f, 0.0f};

// A draw scaled to [0, 1].
float randomUnit(core::RandomSequence& random) {
  constexpr int kRange = 32768;
  return static_cast<float>(random.next() % kRange) / static_cast<float>(kRange - 1);
}

}  // namespace

glm::vec3 drawSpinAxis(core::RandomSequence& random) {
  // Two separate statements: the first draw goes to y, the second to x.
  const float first = randomUnit(random);
  const float second = randomUnit(random);
  return glm::vec3(0.1f + 0.2f * second, 0.3f + 0.9f * first, 0.0f);
}

Asteroid::Asteroid(const glm::mat4& initialMatrix, game::GameEvents* eventsIn,
                   const render::ShaderProgram* bloom,
                   const render::ShaderProgram* wireframe)
    : LevelObject(initialMatrix, kAsteroidType, eventsIn, bloom, wireframe,
                  glm::vec3(0.0f, 1.0f, 0.0f), kSpecularStrength) {}

float Asteroid::hitSize() const { return shrinkingSize(1.0f, kCrashShrinkRate, crashTime); }

glm::mat4 Asteroid::crashTransform() const {
  const float t = crashTime;
  glm::mat4 crash = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, kCrashRiseSpeed * t, 0.0f));
  crash = glm::scale(crash, glm::vec3(hitSize()));
  return glm::rotate(crash, kCrashSpinRate * t, kCrashSpinAxis);
}

void Asteroid::onCollision(int32_t partnerTypeId) {
  if (!reportCollision("Asteroid", partnerTypeId, {kSpaceshipType, kTongueType, kLaserBeamType})) {
    return;
  }
  // NOTE: no test of intact here: a repeated report acts again. What a
  // blow to the ship costs is the game state's rule: one life per blow.
  if (partnerTypeId == kSpaceshipType) {
    intact = false;
    gone = false;
    crashTime = 0.0f;
    emit(game::GameEvent::kRockStruckShip);
  } else if (partnerTypeId == kLaserBeamType) {
    intact = false;
    gone = true;
    crashTime = 0.0f;
    emit(game::GameEvent::kRockShot);
  }
}

}  // namespace plinkastrovenor::scene
