// The rules applied to the game state and its sound board.
#include "game/Rules.h"

#include <algorithm>
#include <iostream>

namespace plinkastrovenor::game {

namespace {

// Shift fills the boost in 1.75 s; released, it fades four times as fast.
constexpr float kBoostRate = 0.5714286f;
constexpr float kBoostFadeFactor = 4.0f;
// Added to the speed once per step at full boost: steps are all 1/60 s long.
constexpr float kBoostSpeedGain = 0.1f;
constexpr double kMaxSpeed = 100.0;

void addCatchBonus(GameState& state) {
  // The speed factor is rounded to single precision, the level number taken
  // as a float, and the bonus summed in double, like the running score.
  const float factor = state.speedFactor();
  const float levelNumber = static_cast<float>(state.levelNumber);
  state.score += static_cast<double>(factor) * kCatchBonusSeconds * static_cast<double>(levelNumber);
  state.raiseHighscore();
}

}  // namespace

void apply(GameState& state, GameEvent event, GameServices& services) {
  switch (event) {
    case GameEvent::kShipStruck:
      services.play(Sound::kSpaceshipDamage, 0);
      break;
    case GameEvent::kRockStruckShip:
      if (state.takeLife()) {
        state.feedback.lifeLost();
      }
      break;
    case GameEvent::kRockShot:
      services.play(Sound::kAsteroidDestroyed, 0);
      break;
    case GameEvent::kPumpkinEaten:
      addCatchBonus(state);
      services.play(Sound::kTongueCollect, state.random.next());
      break;
    case GameEvent::kPumpkinSplat:
      services.play(Sound::kPumpkinSplat, 0);
      break;
    case GameEvent::kShotFired:
      state.laserCooldown = kLaserCooldown;
      services.play(Sound::kLaser, 0);
      break;
    case GameEvent::kTongueShot:
      services.play(Sound::kTongueLick, state.random.next());
      break;
    case GameEvent::kStartChosen:
      state.challengeDay = 0;
      state.nextLevelNumber = 1;
      state.startRequested = true;
      services.stopMenuMusic();
      break;
    case GameEvent::kDailyChosen:
      state.nextLevelNumber = 1;
      state.startRequested = true;
      services.stopMenuMusic();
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
  const float levelNumber = static_cast<float>(state.levelNumber);
  state.score = state.score + static_cast<double>(state.speedFactor()) * static_cast<double>(dt) *
                                  static_cast<double>(levelNumber);
  state.raiseHighscore();
}

bool takeNewGameRequest(GameState& state) {
  if (!state.startRequested) {
    return false;
  }
  state.startRequested = false;
  state.quitRequested = false;
  state.gameLost = false;
  state.nextLevelNumber = 1;
  state.lives = kMaxLives;
  state.lifeGraceLeft = 0.0f;
  state.score = 0.0;
  state.highscoreAtGameStart = state.challengeDay != 0 ? state.dayBest : state.highscore;
  state.menuSelection = 0;
  return true;
}

void gameBegan(GameState& state, GameServices& services) {
  state.inMenu = false;
  state.feedback.levelStarted(state.levelNumber);
  if (state.playback != Playback::kDemo) {
    services.stopMenuMusic();
  }
}

bool levelComplete(const Level& level, float playerZ) {
  // The flight starts 3 units before slice 0; two slices past the last one
  // the level is behind the player.
  constexpr double kSlicesPastTheEnd = 2.0;
  const double travelled = -static_cast<double>(playerZ);
  if (travelled <= (static_cast<double>(level.length) + kSlicesPastTheEnd) * kCellSpacing) {
    return false;
  }
  std::cout << "Level " << level.number << " complete!" << std::endl;
  return true;
}

bool checkGameOver(GameState& state, GameServices& services) {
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
  // A kept game played back is nobody's new record, and a daily challenge
  // keeps its best apart from the highscore file's.
  if (state.playback == Playback::kNone && state.challengeDay == 0) {
    services.keepLostGame(state.score, state.highscore);
  }
  services.startMenuMusic();
  return true;
}

}  // namespace plinkastrovenor::game
