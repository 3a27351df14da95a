// The pumpkin: spin, eaten animation, drawing, reactions and the catch bonus.
#include "scene/Pumpkin.h"

#include <btBulletCollisionCommon.h>

#include <glm/gtc/matrix_transform.hpp>

#include <iostream>

#include "assets/Mesh.h"
#include "audio/BoomBox.h"
#include "core/Toggles.h"
#include "game/GameState.h"
#include "game/Level.h"
#include "render/ShaderProgram.h"

namespace plinkastrovenor::scene {

namespace {

constexpr float kSpecularStrength = 1.0f;
const glm::vec3 kSpinAxis{0.25f, 1.0f, 0.0f};
constexpr float kEatenSpinRate = 10.0f;   // radians per second
constexpr float kEatenStartSize = 0.8f;
constexpr float kEatenShrinkRate = 2.0f;  // of the size per second: gone after 0.4 s
// A catch is worth this many seconds of the running score rate.
constexpr double kCatchBonusSeconds = 50.0;

}  // namespace

Pumpkin::Pumpkin(const glm::mat4& initialMatrix, game::GameState* state,
                 std::unique_ptr<render::ShaderProgram>* bloomSlot,
                 std::unique_ptr<render::ShaderProgram>* wireframeSlot)
    : SceneObject(initialMatrix, kPumpkinType, state, wireframeSlot), bloomProgram(bloomSlot) {}

void Pumpkin::update(float dt) {
  if (intact) {
    transform = glm::rotate(transform, dt, kSpinAxis);
    if (collisionObject) {
      setCollisionTransform(*collisionObject, transform);
    }
    return;
  }
  if (!gone) {
    eatenTime += dt;
  }
  removeFromCollisionWorld();
}

glm::mat4 Pumpkin::eatenTransform() {
  const float t = eatenTime;
  const float size = kEatenStartSize - kEatenShrinkRate * t;
  glm::mat4 eaten = glm::rotate(glm::mat4(1.0f), kEatenSpinRate * t, kSpinAxis);
  eaten = glm::scale(eaten, glm::vec3(size));
  if (size < 0.0f) {
    gone = true;
  }
  return eaten;
}

void Pumpkin::draw(const glm::mat4& /*projectionMatrix*/, const glm::mat4& /*viewMatrix*/,
                   const glm::mat4& /*viewProjectMatrix*/, const glm::mat4& parent) {
  glm::mat4 model = parent * transform;
  if (!intact) {
    if (gone) {
      return;
    }
    model = model * eatenTransform();
  }
  const render::ShaderProgram& program = useProgramFor(*bloomProgram, model);
  if (core::renderMode != 1) {
    program.setVec3("colorChange", glm::vec3(0.0f));
    program.setFloat("specularStrength", kSpecularStrength);
  }
  drawMeshes(program);
}

glm::vec3 Pumpkin::getPosition() const { return glm::vec3(transform[3]); }

bool Pumpkin::isSpent() const { return !intact; }

void Pumpkin::onCollision(int32_t partnerTypeId) {
  // NOTE: no test of intact here: a repeated report acts again.
  switch (partnerTypeId) {
    case kSpaceshipType:
      std::cout << "Collision (Pumpkin,Spaceship)" << std::endl;
      splat();
      break;
    case kTongueType:
      std::cout << "Collision (Pumpkin,Tongue)" << std::endl;
      addCatchBonus();
      gameState->boomBox->playTongueCollect();
      intact = false;
      gone = false;
      eatenTime = 0.0f;
      break;
    case kLaserBeamType:
      std::cout << "Collision (Pumpkin,Laser)" << std::endl;
      splat();
      break;
    default:
      std::cout << "Pumpkin collided with something else than Spaceship/Tongue/Laser" << partnerTypeId
                << std::endl;
      break;
  }
}

void Pumpkin::splat() {
  intact = false;
  gone = true;
  eatenTime = 0.0f;
  gameState->boomBox->playPumpkinSplat();
}

void Pumpkin::addCatchBonus() {
  game::GameState& state = *gameState;
  // The speed factor is rounded to single precision, the level number taken
  // as a float, and the bonus summed in double, like the running score.
  const float factor = state.speedFactor();
  const float levelNumber = static_cast<float>(state.level->number);
  state.score += static_cast<double>(factor) * kCatchBonusSeconds * static_cast<double>(levelNumber);
  if (state.score > state.highscore) {
    state.highscore = state.score;
  }
}

}  // namespace plinkastrovenor::scene
