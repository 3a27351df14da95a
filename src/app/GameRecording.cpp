// Recording and replaying games over the frame loop's steps.
#include "app/GameRecording.h"

#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "app/FrameLoop.h"
#include "game/DailyChallenge.h"
#include "game/GameState.h"
#include "game/LevelSeeds.h"

#ifndef PLINK_VERSION
#define PLINK_VERSION "unknown"
#endif

namespace plinkastrovenor::app {

// ---- recording ---------------------------------------------------------------

namespace {
// Keeps a course's random numbers apart from its level seeds.
constexpr uint32_t kCourseRandomSalt = 0x9E3779B9u;
}  // namespace

GameRecorder::GameRecorder(game::GameState& state, game::ReplayLibrary& library, std::optional<uint32_t> course)
    : state_(state), library_(library), course_(course) {}

void GameRecorder::gameStarting() {
  replay_ = game::Replay{};
  replay_.gameVersion = PLINK_VERSION;
  // The game's random numbers are seeded at every game's start, so the
  // asteroids' spins and the sounds' choices can be played again.
  replay_.playedOn = game::utcToday();
  replay_.challengeDay = state_.challengeDay;
  const std::optional<uint32_t> course =
      state_.challengeDay != 0 ? std::optional<uint32_t>(game::dailyCourse(state_.challengeDay)) : course_;
  if (course) {
    courseSeeds_ = game::seededLevelSeeds(*course);
    replay_.randomSeed = game::seededLevelSeeds(*course ^ kCourseRandomSalt)();
  } else {
    courseSeeds_ = nullptr;
    replay_.randomSeed = game::osRandomSeed();
  }
  state_.random.reseed(replay_.randomSeed);
  replay_.startBoost = state_.boost;
  replay_.startCooldown = state_.laserCooldown;
  replay_.startHorizontalVelocity = state_.horizontalVelocity;
  replay_.startVerticalVelocity = state_.verticalVelocity;
  recording_ = true;
}

uint32_t GameRecorder::levelSeed(uint32_t offered) {
  const uint32_t seed = courseSeeds_ ? courseSeeds_() : offered;
  if (recording_) {
    replay_.levelSeeds.push_back(seed);
  }
  return seed;
}

void GameRecorder::stepStarting(input::StepCommand& command) {
  if (recording_) {
    replay_.steps.push_back(command.replayByte());
  }
}

void GameRecorder::gameLost() {
  if (!recording_) {
    return;
  }
  recording_ = false;
  replay_.finalScore = state_.score;
  library_.keep(replay_, std::cerr);
  replay_ = game::Replay{};
}

void GameRecorder::gameLeft() { gameLost(); }

// ---- playing back ------------------------------------------------------------

ReplayPlayer::ReplayPlayer(game::GameState& state, game::Replay replay, Ending ending)
    : state_(state), replay_(std::move(replay)), ending_(ending) {}

void ReplayPlayer::gameStarting() {
  state_.random.reseed(replay_.randomSeed);
  // A daily game shows its day and plays for the day's best.
  state_.challengeDay = replay_.challengeDay;
  state_.boost = replay_.startBoost;
  state_.laserCooldown = replay_.startCooldown;
  state_.horizontalVelocity = replay_.startHorizontalVelocity;
  state_.verticalVelocity = replay_.startVerticalVelocity;
}

uint32_t ReplayPlayer::levelSeed(uint32_t /*offered*/) {
  // A replay that asks for more levels than it holds has gone astray; its
  // end is reported when the steps run out.
  if (nextLevel_ >= replay_.levelSeeds.size()) {
    strayed_ = true;
    return 0u;
  }
  return replay_.levelSeeds[nextLevel_++];
}

void ReplayPlayer::stepStarting(input::StepCommand& command) {
  // Only the recording plays, whatever keys are pressed now.
  if (nextStep_ >= replay_.steps.size()) {
    command = input::StepCommand{};
    finish("Replay finished");
    return;
  }
  command = input::StepCommand::fromReplayByte(replay_.steps[nextStep_++]);
}

void ReplayPlayer::gameLost() { finish("Replay finished"); }

void ReplayPlayer::gameLeft() { finish("Replay left"); }

void ReplayPlayer::watchFrom(FrameLoop& loop) {
  // A game played back is no new game: it adds no highscore record.
  state_.playback = game::Playback::kReplay;
  state_.startRequested = true;
  loop.watchGames(this);
}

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
  line << how << ": score " << std::fixed << std::setprecision(2) << state_.score << " (recorded "
       << replay_.finalScore << ")";
  std::cout << line.str() << std::endl;
  if (ending_ == Ending::kEndsRun) {
    state_.quitRequested = true;
  }
}

}  // namespace plinkastrovenor::app
