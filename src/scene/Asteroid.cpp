// The asteroid: spin, crash animation, drawing and reactions.
#include "scene/Asteroid.h"

#include <btBulletCollisionCommon.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <iostream>

#include "assets/Mesh.h"
#include "audio/BoomBox.h"
#include "core/Toggles.h"
#include "game/GameState.h"
#include "render/ShaderProgram.h"

namespace plinkastrovenor::scene {

namespace {

constexpr float kSpecularStrength = 0.1f;
constexpr float kCrashRiseSpeed = 18.0f;  // units per second along the rock's own y
constexpr float kCrashShrinkRate = 2.0f;  // of the size per second: gone after 0.5 s
constexpr float kCrashSpinRate = 20.0f;   // radians per second
const glm::vec3 kCrashSpinAxis{0.25f, 1.0f, 0.0f};

// A draw from the C library's sequence, scaled to [0, 1]. The sequence is
// never seeded and the sound board draws from it too.
float randomUnit() {
  constexpr int kRange = 32768;
  return static_cast<float>(std::rand() % kRange) / static_cast<float>(kRange - 1);
}

}  // namespace

Asteroid::Asteroid(const glm::mat4& initialMatrix, game::GameState* state,
                   std::unique_ptr<render::ShaderProgram>* bloomSlot,
                   std::unique_ptr<render::ShaderProgram>* wireframeSlot)
    : SceneObject(initialMatrix, kAsteroidType, state, wireframeSlot), bloomProgram(bloomSlot) {
  // Two separate statements: the first draw goes to y, the second to x.
  const float first = randomUnit();
  const float second = randomUnit();
  spinAxis = glm::vec3(0.1f + 0.2f * second, 0.3f + 0.9f * first, 0.0f);
}

void Asteroid::update(float dt) {
  if (intact) {
    transform = glm::rotate(transform, dt, spinAxis);
    if (collisionObject) {
      setCollisionTransform(*collisionObject, transform);
    }
    return;
  }
  if (!gone) {
    crashTime += dt;
  }
  removeFromCollisionWorld();
}

glm::mat4 Asteroid::crashTransform() {
  const float t = crashTime;
  const float size = 1.0f - kCrashShrinkRate * t;
  glm::mat4 crash = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, kCrashRiseSpeed * t, 0.0f));
  crash = glm::scale(crash, glm::vec3(size));
  crash = glm::rotate(crash, kCrashSpinRate * t, kCrashSpinAxis);
  if (size < 0.0f) {
    gone = true;
  }
  return crash;
}

void Asteroid::draw(const glm::mat4& /*projectionMatrix*/, const glm::mat4& /*viewMatrix*/,
                    const glm::mat4& /*viewProjectMatrix*/, const glm::mat4& parent) {
  glm::mat4 model = parent * transform;
  if (!intact) {
    if (gone) {
      return;
    }
    model = model * crashTransform();
  }
  const render::ShaderProgram& program = useProgramFor(*bloomProgram, model);
  if (core::renderMode != 1) {
    program.setVec3("colorChange", glm::vec3(0.0f));
    program.setFloat("specularStrength", kSpecularStrength);
  }
  drawMeshes(program);
}

glm::vec3 Asteroid::getPosition() const { return glm::vec3(transform[3]); }

bool Asteroid::isSpent() const { return !intact; }

void Asteroid::onCollision(int32_t partnerTypeId) {
  // NOTE: no test of intact here: a repeated report acts again (a second
  // report of the ship costs a second life).
  switch (partnerTypeId) {
    case kSpaceshipType:
      std::cout << "Collision (Asteroid,Spaceship)" << std::endl;
      intact = false;
      gone = false;
      crashTime = 0.0f;
      gameState->lives -= 1;
      std::cout << "remaining lives " << gameState->lives << "/3" << std::endl;
      break;
    case kTongueType:
      std::cout << "Collision (Asteroid,Tongue)" << std::endl;
      break;
    case kLaserBeamType:
      std::cout << "Collision (Asteroid,Laser)" << std::endl;
      intact = false;
      gone = true;
      crashTime = 0.0f;
      gameState->boomBox->playAsteroidDestroyed();
      break;
    default:
      std::cout << "Asteroid collided with something else than Spaceship/Tongue/Laser" << partnerTypeId
                << std::endl;
      break;
  }
}

}  // namespace plinkastrovenor::scene
