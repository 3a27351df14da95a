// Recording and replaying games over the frame loop's steps.
#include "app/GameRecording.h"

#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "app/AppState.h"
#include "app/FrameLoop.h"
#include "core/MenuKey.h"
#include "game/LevelSeeds.h"
#include "input/InputController.h"
#include "input/StepInput.h"

#ifndef PLINK_VERSION
#define PLINK_VERSION "unknown"
#endif

namespace plinkastrovenor::app {

// ---- recording ---------------------------------------------------------------

namespace {
// Keeps a course's random numbers apart from its level seeds.
constexpr uint32_t kCourseRandomSalt = 0x9E3779B9u;
}  // namespace

GameRecorder::GameRecorder(game::ReplayLibrary& library, std::optional<uint32_t> course)
    : library_(library), course_(course), levelSeedsBefore_(gameState->levelSeeds), levelSeeds_(levelSeedsBefore_) {
  gameState->levelSeeds = [this] {
    const uint32_t seed = levelSeeds_();
    if (recording_) {
      replay_.levelSeeds.push_back(seed);
    }
    return seed;
  };
}

GameRecorder::~GameRecorder() { gameState->levelSeeds = levelSeedsBefore_; }

void GameRecorder::gameStarting() {
  replay_ = game::Replay{};
  replay_.gameVersion = PLINK_VERSION;
  // The game's random numbers are seeded at every game's start, so the
  // asteroids' spins and the sounds' choices can be played again.
  if (course_) {
    levelSeeds_ = game::seededLevelSeeds(*course_);
    replay_.randomSeed = game::seededLevelSeeds(*course_ ^ kCourseRandomSalt)();
  } else {
    replay_.randomSeed = game::osRandomSeed();
  }
  gameState->random.reseed(replay_.randomSeed);
  replay_.startBoost = gameState->boost;
  replay_.startCooldown = gameState->laserCooldown;
  replay_.startHorizontalVelocity = inputController->horizontalVelocity;
  replay_.startVerticalVelocity = inputController->verticalVelocity;
  recording_ = true;
}

void GameRecorder::stepStarting() {
  if (recording_) {
    replay_.steps.push_back(inputController->stepInput());
  }
}

void GameRecorder::gameLost() {
  if (!recording_) {
    return;
  }
  recording_ = false;
  replay_.finalScore = gameState->score;
  library_.keep(replay_, std::cerr);
  replay_ = game::Replay{};
}

void GameRecorder::gameLeft() { gameLost(); }

// ---- playing back ------------------------------------------------------------

ReplayPlayer::ReplayPlayer(game::Replay replay, Ending ending)
    : replay_(std::move(replay)), ending_(ending), levelSeedsBefore_(gameState->levelSeeds) {
  gameState->levelSeeds = [this] {
    // A replay that asks for more levels than it holds has gone astray;
    // its end is reported when the steps run out.
    return nextLevel_ < replay_.levelSeeds.size() ? replay_.levelSeeds[nextLevel_++] : 0u;
  };
}

ReplayPlayer::~ReplayPlayer() { gameState->levelSeeds = levelSeedsBefore_; }

void ReplayPlayer::gameStarting() {
  gameState->random.reseed(replay_.randomSeed);
  gameState->boost = replay_.startBoost;
  gameState->laserCooldown = replay_.startCooldown;
  inputController->horizontalVelocity = replay_.startHorizontalVelocity;
  inputController->verticalVelocity = replay_.startVerticalVelocity;
}

void ReplayPlayer::stepStarting() {
  if (nextStep_ >= replay_.steps.size()) {
    input_ = 0;
    finish("Replay finished");
    return;
  }
  input_ = replay_.steps[nextStep_++];
  // Only the recording shoots the tongue, whatever keys are pressed now.
  inputController->pendingMenuKey = (input_ & input::kStepTongue) != 0 ? core::kMenuKeySpace : core::kMenuKeyNone;
}

void ReplayPlayer::gameLost() { finish("Replay finished"); }

void ReplayPlayer::gameLeft() { finish("Replay left"); }

void watchReplay(FrameLoop& loop, ReplayPlayer& player) {
  inputController->followRecording([&player](int key) { return player.holds(key); });
  game::GameState& state = *gameState;
  state.playback = game::Playback::kReplay;
  // A game played back is no new game: it adds no highscore record.
  state.highscoreFile.reset();
  state.startRequested = true;
  loop.watchGames(&player);
}

bool ReplayPlayer::holds(int glfwKey) const { return input::stepHoldsKey(input_, glfwKey); }

void ReplayPlayer::finish(const char* how) {
  if (finished_) {
    return;
  }
  finished_ = true;
  if (ending_ == Ending::kQuiet) {
    return;
  }
  // Formatted apart: standard output keeps the format the game's lines use.
  std::ostringstream line;
  line << how << ": score " << std::fixed << std::setprecision(2) << gameState->score << " (recorded "
       << replay_.finalScore << ")";
  std::cout << line.str() << std::endl;
  gameState->quitRequested = true;
}

}  // namespace plinkastrovenor::app
