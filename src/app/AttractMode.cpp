// The best kept game behind an idle menu.
#include "app/AttractMode.h"

#include <iostream>
#include <utility>
#include <variant>

#include "app/AppState.h"
#include "game/Replay.h"
#include "input/InputController.h"

namespace plinkastrovenor::app {

AttractMode::AttractMode(const game::ReplayLibrary& library, GameObserver& recorder)
    : library_(library), recorder_(recorder) {}

void AttractMode::frameStarting(float seconds) {
  const bool pressed = std::exchange(pressNoted_, false) || inputController->gamepadButtonPressed();
  if (demo_) {
    if (pressed) {
      endDemo();
    } else if (demo_->finished()) {
      // It plays on from its start until somebody comes.
      restartDemo();
    }
    return;
  }
  const game::GameState& state = *gameState;
  if (pressed || !state.inMenu || state.paused) {
    idleSeconds_ = 0.0f;
    return;
  }
  idleSeconds_ += seconds;
  if (idleSeconds_ >= kIdleSeconds) {
    idleSeconds_ = 0.0f;
    startDemo();
  }
}

bool AttractMode::takeKeyPress() {
  idleSeconds_ = 0.0f;
  if (!demo_) {
    return false;
  }
  pressNoted_ = true;
  return true;
}

GameObserver& AttractMode::current() { return demo_ ? static_cast<GameObserver&>(*demo_) : recorder_; }

void AttractMode::gameStarting() { current().gameStarting(); }
void AttractMode::stepStarting() { current().stepStarting(); }
void AttractMode::gameLost() { current().gameLost(); }
void AttractMode::gameLeft() { current().gameLeft(); }

void AttractMode::startDemo() {
  std::unique_ptr<ReplayPlayer> demo = bestKeptGame();
  if (!demo) {
    return;
  }
  record_ = takeRecord();
  game::GameState& state = *gameState;
  state.playback = game::Playback::kDemo;
  state.boomBox->silenceEffects(true);
  inputController->followRecording([this](int key) { return demo_ && demo_->holds(key); });
  demo_ = std::move(demo);
  state.startRequested = true;
}

void AttractMode::restartDemo() {
  // The old player hands the level seeds back before the new one takes them.
  demo_.reset();
  demo_ = bestKeptGame();
  if (demo_) {
    gameState->startRequested = true;
  } else {
    endDemo();
  }
}

std::unique_ptr<ReplayPlayer> AttractMode::bestKeptGame() const {
  const std::optional<std::string> path = library_.best();
  if (!path) {
    return nullptr;
  }
  auto read = game::readReplayFile(*path);
  if (const auto* error = std::get_if<std::string>(&read)) {
    std::cerr << *error << std::endl;
    return nullptr;
  }
  game::Replay& replay = std::get<game::Replay>(read);
  std::cout << "Demo: " << *path << " (score " << replay.finalScore << ")" << std::endl;
  return std::make_unique<ReplayPlayer>(std::move(replay), ReplayPlayer::Ending::kQuiet);
}

void AttractMode::endDemo() {
  // The demo's seeds go, and the recorder's come back.
  demo_.reset();
  inputController->followPlayer();
  game::GameState& state = *gameState;
  state.boomBox->silenceEffects(false);
  state.playback = game::Playback::kNone;
  state.startRequested = false;
  state.inMenu = true;
  putBack(record_);
  idleSeconds_ = 0.0f;
  std::cout << "Demo ended" << std::endl;
}

AttractMode::PlayerRecord AttractMode::takeRecord() {
  const game::GameState& state = *gameState;
  PlayerRecord record;
  record.score = state.score;
  record.highscore = state.highscore;
  record.highscoreAtGameStart = state.highscoreAtGameStart;
  record.lastGameScore = state.lastGameScore;
  record.lastGameSetHighscore = state.lastGameSetHighscore;
  record.gameLost = state.gameLost;
  record.lives = state.lives;
  record.nextLevelNumber = state.nextLevelNumber;
  record.menuSelection = state.menuSelection;
  record.laserCooldown = state.laserCooldown;
  record.boost = state.boost;
  record.horizontalVelocity = inputController->horizontalVelocity;
  record.verticalVelocity = inputController->verticalVelocity;
  return record;
}

void AttractMode::putBack(const PlayerRecord& record) {
  game::GameState& state = *gameState;
  state.score = record.score;
  state.highscore = record.highscore;
  state.highscoreAtGameStart = record.highscoreAtGameStart;
  state.lastGameScore = record.lastGameScore;
  state.lastGameSetHighscore = record.lastGameSetHighscore;
  state.gameLost = record.gameLost;
  state.lives = record.lives;
  state.nextLevelNumber = record.nextLevelNumber;
  state.menuSelection = record.menuSelection;
  state.laserCooldown = record.laserCooldown;
  state.boost = record.boost;
  inputController->horizontalVelocity = record.horizontalVelocity;
  inputController->verticalVelocity = record.verticalVelocity;
}

}  // namespace plinkastrovenor::app
