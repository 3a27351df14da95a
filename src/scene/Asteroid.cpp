// The asteroid: spin, crash animation, drawing and reactions.
#include "scene/Asteroid.h"

#include <btBulletCollisionCommon.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>

#include "game/GameEvents.h"
#include "render/ShaderProgram.h"

namespace plinkastrovenor::scene {

namespace {

constexpr float kSpecularStrength = 0.1f;
constexpr float kCrashRiseSpeed = 18.0f;  // units per second along the rock's own y
constexpr float kCrashShrinkRate = 2.0f;  // of the size per second: gone after 0.5 s
constexpr float kCrashSpinRate = 20.0f;   // radians per second
const glm::vec3 kCrashSpinAxis{0.25f, 1.0f, 0.0f};

// A shot rock breaks into fragments of half its size that fly apart from
// where it was, tumbling and shrinking to nothing, and glow hot enough to
// bloom where the light falls on them: rocks are mostly shot far ahead.
constexpr float kFragmentSize = 0.5f;
constexpr float kFragmentSpeed = 9.0f;  // units per second
constexpr float kFragmentSpinRate = 9.0f;  // radians per second
const glm::vec3 kFragmentGlow{2.5f, 1.0f, 0.25f};
// Fixed directions, so that a burst draws none of the game's random numbers
// (a replay must play out the same): spread round the rock, mostly sideways
// and up, where the player sees them fly.
const glm::vec3 kFragmentDirections[] = {
    {1.0f, 0.35f, 0.2f},   {-1.0f, 0.3f, 0.1f},  {0.2f, 1.0f, -0.2f}, {-0.3f, -0.9f, 0.3f},
    {0.7f, -0.6f, -0.3f},  {-0.6f, 0.8f, 0.4f},  {0.1f, 0.2f, 1.0f},
};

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

std::vector<glm::mat4> Asteroid::fragmentTransforms() const {
  std::vector<glm::mat4> fragments;
  if (burstTime < 0.0f || burstTime >= kBurstSeconds) {
    return fragments;
  }
  const float t = burstTime;
  const float size = kFragmentSize * (1.0f - t / kBurstSeconds);
  // The rock's own spin turns the whole burst, so no two look alike.
  const glm::mat3 spin{transform};
  for (const glm::vec3& direction : kFragmentDirections) {
    const glm::vec3 away = spin * glm::normalize(direction);
    glm::mat4 fragment = glm::translate(glm::mat4(1.0f), away * kFragmentSpeed * t);
    fragment = glm::rotate(fragment, kFragmentSpinRate * t, direction);
    fragments.push_back(glm::scale(fragment, glm::vec3(size)));
  }
  return fragments;
}

void Asteroid::update(float dt) {
  LevelObject::update(dt);
  if (burstTime >= 0.0f && burstTime < kBurstSeconds) {
    burstTime += dt;
  }
}

void Asteroid::draw(const render::FrameView& frame, const core::RenderSettings& settings,
                    const glm::mat4& parent) const {
  LevelObject::draw(frame, settings, parent);
  const std::vector<glm::mat4> fragments = fragmentTransforms();
  if (fragments.empty()) {
    return;
  }
  // Where the rock was, without its spin: the fragments carry that.
  const glm::mat4 origin = parent * glm::translate(glm::mat4(1.0f), getPosition());
  for (const glm::mat4& fragment : fragments) {
    const render::ShaderProgram& program = useProgramFor(*bloomProgram, origin * fragment, settings);
    if (!settings.wireframe()) {
      program.set(render::kColorChange, kFragmentGlow);
    }
    drawMeshes(program, settings);
  }
  if (!settings.wireframe()) {
    bloomProgram->set(render::kColorChange, glm::vec3(0.0f));
  }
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
    burstTime = 0.0f;
    emit(game::GameEvent::kRockShot);
  }
}

}  // namespace plinkastrovenor::scene
