// The pumpkin: spin, eaten animation, drawing, reactions and the catch bonus.
#include "scene/Pumpkin.h"

#include <btBulletCollisionCommon.h>

#include <glm/gtc/matrix_transform.hpp>

#include "audio/BoomBox.h"
#include "game/GameState.h"
#include "game/Level.h"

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
                 const render::ShaderProgram* bloom,
                 const render::ShaderProgram* wireframe)
    : LevelObject(initialMatrix, kPumpkinType, state, bloom, wireframe, kSpinAxis,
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
    addCatchBonus();
    gameState->boomBox->playTongueCollect();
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
