// A kept game played through without a window.
#include "app/ReplayCheck.h"

#include <cmath>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <utility>
#include <variant>

#include "app/FrameLoop.h"
#include "app/GameRecording.h"
#include "app/GameStart.h"
#include "app/World.h"
#include "core/QuietStandardOutput.h"
#include "game/GameState.h"
#include "game/Replay.h"

namespace plinkastrovenor::app {

namespace {

// A game ends at its loss or when its steps run out; a few steps more let
// the last one's consequences (the loss itself) happen.
constexpr uint64_t kStepsPastTheEnd = 2;

// Scores as the game prints them: to the hundredth.
bool sameScore(double a, double b) { return std::llround(a * 100.0) == std::llround(b * 100.0); }

std::string twoDecimals(double value) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(2) << value;
  return text.str();
}

}  // namespace

ReplayCheck checkReplay(game::Replay replay) {
  ReplayCheck check;
  check.recordedScore = replay.finalScore;
  // The most steps the check runs: those the replay holds. A game that
  // needs more has gone astray, and stops here.
  const uint64_t mostSteps = static_cast<uint64_t>(replay.steps.size()) + kStepsPastTheEnd;

  // Nobody reads the game's own lines here, and printing them would cost
  // more than the steps.
  const core::QuietStandardOutput quiet;
  World world;
  startSimulation(world);
  {
    FrameLoop loop(world, [] { return 0.0; }, [] { return FramebufferSize{1, 1}; });
    ReplayPlayer player(*world.gameState, std::move(replay), ReplayPlayer::Ending::kQuiet);
    player.watchFrom(loop);
    while (!player.finished() && !player.strayed() && loop.stepsRun() < mostSteps) {
      loop.advance(static_cast<float>(FrameLoop::kStepSeconds));
    }
    loop.watchGames(nullptr);
    check.steps = loop.stepsRun();
    check.score = world.gameState->score;
    if (player.finished() && !player.strayed()) {
      check.outcome =
          sameScore(check.score, check.recordedScore) ? ReplayCheck::Outcome::kVerified : ReplayCheck::Outcome::kScoreDiffers;
    }
  }
  world.releaseGame();
  return check;
}

ReplayCheck checkReplayFile(const std::string& path, std::string& error) {
  auto read = game::readReplayFile(path);
  if (const auto* reason = std::get_if<std::string>(&read)) {
    error = *reason;
    return {};
  }
  return checkReplay(std::move(std::get<game::Replay>(read)));
}

int verifyReplay(const std::string& path, const std::string& dataDirectory, std::ostream& out, std::ostream& err) {
  // The file is read before the data directory becomes the working
  // directory, so a relative path names the player's file.
  auto read = game::readReplayFile(path);
  if (const auto* reason = std::get_if<std::string>(&read)) {
    err << *reason << std::endl;
    return 1;
  }
  if (!dataDirectory.empty()) {
    std::error_code entered;
    std::filesystem::current_path(dataDirectory, entered);
    if (entered) {
      err << "Could not enter the game's data directory " << dataDirectory << ": " << entered.message() << std::endl;
      return 1;
    }
  }
  const ReplayCheck check = checkReplay(std::move(std::get<game::Replay>(read)));
  const std::string scores = "score " + twoDecimals(check.score) + " (recorded " + twoDecimals(check.recordedScore) + ")";
  switch (check.outcome) {
    case ReplayCheck::Outcome::kVerified:
      out << "Replay verified: " << scores << std::endl;
      return 0;
    case ReplayCheck::Outcome::kScoreDiffers:
      out << "Replay not verified: " << scores << std::endl;
      return kReplayScoreDiffers;
    case ReplayCheck::Outcome::kUnfinished:
      break;
  }
  out << "Replay not verified: the game leaves its recording after " << check.steps
      << " steps, so the check stops there; " << scores << std::endl;
  return kReplayUnfinished;
}

}  // namespace plinkastrovenor::app
