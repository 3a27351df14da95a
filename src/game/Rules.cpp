// The rules applied to the game state and its sound board.
#include "game/Rules.h"

#include <algorithm>
#include <iostream>

namespace plinkastrovenor::game {

namespace {

// Shift fills the boost in 1.75 s; released, it fades four times as fast.
constexpr float kBoostRate = 0.5714286f;
constexpr float kBoostFadeFactor = 4.0f;
constexpr float kBoostVolumeScale = 2.0f;
// Added to the speed once per step at full boost: steps are all 1/60 s long.
constexpr float kBoostSpeedGain = 0.1f;
constexpr double kMaxSpeed = 100.0;

void addCatchBonus(GameState& state) {
  // The speed factor is rounded to single precision, the level number taken
  // as a float, and the bonus summed in double, like the running score.
  const float factor = state.speedFactor();
  const float levelNumber = static_cast<float>(state.level->number);
  state.score += static_cast<double>(factor) * kCatchBonusSeconds * static_cast<double>(levelNumber);
  state.raiseHighscore();
}

}  // namespace

void apply(GameState& state, GameEvent event) {
  audio::BoomBox& sounds = *state.boomBox;
  switch (event) {
    case GameEvent::kShipStruck:
      sounds.playSpaceshipDamage();
      break;
    case GameEvent::kRockStruckShip:
      if (state.takeLife()) {
        state.feedback.lifeLost();
      }
      break;
    case GameEvent::kRockShot:
      sounds.playAsteroidDestroyed();
      break;
    case GameEvent::kPumpkinEaten:
      addCatchBonus(state);
      sounds.playTongueCollect(state.random.next());
      break;
    case GameEvent::kPumpkinSplat:
      sounds.playPumpkinSplat();
      break;
    case GameEvent::kShotFired:
      state.laserCooldown = kLaserCooldown;
      sounds.playLaser();
      break;
    case GameEvent::kTongueShot:
      sounds.playTongueLick(state.random.next());
      break;
    case GameEvent::kStartChosen:
      state.nextLevelNumber = 1;
      state.startRequested = true;
      sounds.stopMenuSound();
      break;
    case GameEvent::kQuitChosen:
      state.quitRequested = true;
      break;
  }
}

void applyBoost(GameState& state, bool boostHeld, float dt) {
  if (boostHeld) {
    state.boost = std::min(state.boost + dt * kBoostRate, 1.0f);
  } else if (state.boost > 0.0f) {
    state.boost = std::max(state.boost - dt * kBoostRate * kBoostFadeFactor, 0.0f);
  }
  state.boomBox->setBoostVolume(state.boost * kBoostVolumeScale);
  state.speed = std::min(state.speed + static_cast<double>(state.boost * kBoostSpeedGain), kMaxSpeed);
}

bool coolLaser(GameState& state, float dt) {
  const double cooled = static_cast<double>(state.laserCooldown) - static_cast<double>(dt);
  state.laserCooldown = static_cast<float>(cooled);
  if (state.laserCooldown <= 0.0f) {
    state.laserCooldown = 0.0f;
  }
  return state.laserCooldown == 0.0f;
}

void applyScoreRule(GameState& state, float dt) {
  const float levelNumber = static_cast<float>(state.level->number);
  state.score = state.score + static_cast<double>(state.speedFactor()) * static_cast<double>(dt) *
                                  static_cast<double>(levelNumber);
  state.raiseHighscore();
}

bool checkGameOver(GameState& state) {
  // Either menu entry leaves the menu while the lives are still at 0 (a
  // start restores them only in the next pass, a quit never does); the game
  // already lost is no second loss.
  if (state.lives > 0 || state.inMenu || state.gameLost) {
    return false;
  }
  std::cout << "You lost." << std::endl;
  state.gameLost = true;
  state.inMenu = true;
  // A game played behind the menu leaves the player's last game, the
  // highscore file and the music as they are.
  if (state.playback == Playback::kDemo) {
    return true;
  }
  // The menu comes up on its start entry and ignores presses for a moment,
  // so a steering press or two too many cannot quit the game.
  state.menuSelection = 0;
  state.menuLockLeft = kMenuLockSeconds;
  state.lastGameScore = state.score;
  state.lastGameSetHighscore = state.score > state.highscoreAtGameStart;
  state.recordLostGame();
  state.boomBox->startMenuSound();
  return true;
}

}  // namespace plinkastrovenor::game
