// A game recorded through the real frame loop at 60 frames per second and
// played back from its kept file at other rates: the same events, the same
// score.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AppWorld.h"
#include "CaptureStdout.h"
#include "TestWorld.h"
#include "WholeGameStart.h"
#include "app/FrameLoop.h"
#include "app/GameRecording.h"
#include "app/Window.h"
#include "game/GameState.h"
#include "game/LevelSeeds.h"
#include "game/Pause.h"
#include "game/Replay.h"
#include "game/ReplayLibrary.h"
#include "input/InputController.h"
#include "input/PlayerCommands.h"

namespace app = plinkastrovenor::app;
namespace core = plinkastrovenor::core;
namespace game = plinkastrovenor::game;
namespace input = plinkastrovenor::input;
namespace fs = std::filesystem;
using plinktest::appWorld;

namespace {

constexpr double kStep = app::FrameLoop::kStepSeconds;
// Far more than a game without steering lasts on level 1.
constexpr int kMostSeconds = 120;

// The lines from the new game's first level to the loss: what a replay must
// print again.
std::string playedLines(const std::string& output) {
  const std::size_t from = output.find("Printing level 1:");
  const std::size_t lost = output.find("You lost.\n", from);
  if (from == std::string::npos || lost == std::string::npos) {
    return "(no whole game in the output)\n" + output.substr(0, 400);
  }
  return output.substr(from, lost + 10 - from);
}

// Standard output in its starting format for a scope: the frame-time lines
// leave it at two fixed decimals, which the level lines would then take.
class PlainStdoutFormat {
 public:
  PlainStdoutFormat() : saved_(nullptr) {
    saved_.copyfmt(std::cout);
    std::cout.copyfmt(std::ios(nullptr));
  }
  ~PlainStdoutFormat() { std::cout.copyfmt(saved_); }
  PlainStdoutFormat(const PlainStdoutFormat&) = delete;
  PlainStdoutFormat& operator=(const PlainStdoutFormat&) = delete;

 private:
  std::ios saved_;
};

struct Played {
  std::string lines;
  double score = 0.0;
};

// A new game on level seed 5489 (or on the course), recorded into the
// folder from its first frame until the scope ends.
struct RecordedGame {
  explicit RecordedGame(const fs::path& folder, std::optional<uint32_t> course = std::nullopt)
      : library(folder.string()), recorder(*world.state, library, course) {
    world.loop().watchGames(&recorder);
    appWorld().gameState->startRequested = true;
    started = world.frame(static_cast<float>(kStep));
  }
  ~RecordedGame() { world.loop().watchGames(nullptr); }
  RecordedGame(const RecordedGame&) = delete;
  RecordedGame& operator=(const RecordedGame&) = delete;

  const PlainStdoutFormat plainFormat;
  plinktest::TestWorld world{5489};
  game::ReplayLibrary library;
  app::GameRecorder recorder;
  std::string started;  // what the first frame printed
};

// A new game with fire held for its first three seconds, a steering tap
// and a tongue shot, then no hands until the rocks have taken every life;
// kept in the folder.
Played recordAGame(const fs::path& folder) {
  RecordedGame recorded(folder);
  plinktest::TestWorld& world = recorded.world;
  std::string output = recorded.started;
  const uint64_t start = world.stepsRun();
  for (int frame = 0; frame < kMostSeconds * 60 && !appWorld().gameState->inMenu; ++frame) {
    const double seconds = static_cast<double>(world.stepsRun() - start) * kStep;
    world.heldKeys.clear();
    if (seconds < 3.0) {
      world.heldKeys.insert(GLFW_KEY_LEFT_CONTROL);
    }
    if (seconds >= 1.0 && seconds < 1.5) {
      world.heldKeys.insert(GLFW_KEY_D);
    }
    if (frame == 90) {
      appWorld().playerCommands->pressed(input::Action::kTongue);
    }
    output += world.frame(static_cast<float>(kStep));
  }
  return {playedLines(output), appWorld().gameState->score};
}

// Plays the replay file back at the given frame rate, as --replay does.
Played playBack(const std::string& path, double framesPerSecond) {
  const PlainStdoutFormat plainFormat;
  auto read = game::readReplayFile(path);
  if (const auto* error = std::get_if<std::string>(&read)) {
    ADD_FAILURE() << *error;
    return {};
  }
  // Another level behind the menu than the recording had: the replay's own
  // seeds decide the game.
  plinktest::TestWorld world(1);
  app::ReplayPlayer player(*world.state, std::move(std::get<game::Replay>(read)));
  player.watchFrom(world.loop());
  std::string output;
  for (int frame = 0; frame < kMostSeconds * 60 && !appWorld().gameState->quitRequested; ++frame) {
    output += world.frame(static_cast<float>(1.0 / framesPerSecond));
  }
  world.loop().watchGames(nullptr);
  EXPECT_NE(output.find("Replay finished: score "), std::string::npos) << output.substr(output.size() - 300);
  return {playedLines(output), appWorld().gameState->score};
}

}  // namespace

TEST(ReplayPlayback, AKeptGamePlaysTheSameAtAnyFrameRate) {
  // Some two thousand frames are drawn; a small window keeps that quick.
  const plinktest::ScopedWindowSize smallWindow(80, 60);
  const fs::path folder = fs::path(testing::TempDir()) / "plink-recorded";
  fs::remove_all(folder);
  const Played recorded = recordAGame(folder);
  ASSERT_NE(recorded.lines.find("You lost."), std::string::npos) << recorded.lines;
  EXPECT_NE(recorded.lines.find("pew pew!"), std::string::npos);
  EXPECT_NE(recorded.lines.find("Start tongue animation"), std::string::npos);
  const std::optional<std::string> kept = game::ReplayLibrary(folder.string()).best();
  ASSERT_TRUE(kept.has_value());
  for (const double framesPerSecond : {7.0, 0.5}) {
    SCOPED_TRACE(framesPerSecond);
    const Played played = playBack(*kept, framesPerSecond);
    EXPECT_EQ(played.lines, recorded.lines);
    EXPECT_EQ(played.score, recorded.score);
  }
}

// Games recorded from real play (keys through the window, at 320x240), with
// the lines they printed and the score they ended on: any change to the
// rules shows here as a line that moved, appeared or went, or as another
// score.
TEST(ReplayPlayback, GamesFromRealPlayPrintTheirLinesAgain) {
  const plinktest::ScopedWindowSize smallWindow(80, 60);
  const fs::path folder = fs::path(PLINK_SOURCE_DIR) / "tests/data/replays";
  for (const char* name : {"swerving-with-boost", "firing-steering-tongue", "into-level-two"}) {
    SCOPED_TRACE(name);
    std::ifstream expected(folder / (std::string(name) + ".lines"));
    ASSERT_TRUE(expected) << "no recorded lines for " << name;
    std::stringstream lines;
    lines << expected.rdbuf();
    const std::string path = (folder / (std::string(name) + ".plreplay")).string();
    auto recorded = game::readReplayFile(path);
    ASSERT_TRUE(std::holds_alternative<game::Replay>(recorded));
    const Played played = playBack(path, 10.0);
    EXPECT_EQ(played.lines, lines.str());
    EXPECT_EQ(played.score, std::get<game::Replay>(recorded).finalScore);
  }
}

// Every game on a named course starts on the course's levels, and its
// replay keeps their seeds.
TEST(ReplayPlayback, ACoursesGamesAreRecordedOnItsLevels) {
  const plinktest::ScopedWindowSize smallWindow(80, 60);
  const fs::path folder = fs::path(testing::TempDir()) / "plink-course";
  fs::remove_all(folder);
  constexpr uint32_t kCourse = 42;
  const std::vector<uint32_t> firstLevel{game::seededLevelSeeds(kCourse)()};
  RecordedGame recorded(folder, kCourse);
  EXPECT_EQ(recorded.recorder.replay().levelSeeds, firstLevel);
  // Left from the pause, and the next game.
  for (int press = 0; press < 2; ++press) {
    game::goBack(*appWorld().gameState, *appWorld().services);
    recorded.world.frame(0.1f);
  }
  appWorld().gameState->startRequested = true;
  recorded.world.frame(0.1f);
  EXPECT_EQ(recorded.recorder.replay().levelSeeds, firstLevel);
}

TEST(ReplayPlayback, AGameLeftFromThePauseIsKeptAndPlaysToWhereItWasLeft) {
  const plinktest::ScopedWindowSize smallWindow(80, 60);
  const fs::path folder = fs::path(testing::TempDir()) / "plink-left";
  fs::remove_all(folder);
  double scoreWhenLeft = 0.0;
  {
    RecordedGame recorded(folder);
    plinktest::TestWorld& world = recorded.world;
    world.heldKeys = {GLFW_KEY_LEFT_CONTROL};
    for (int frame = 0; frame < 20; ++frame) {
      world.frame(0.1f);
    }
    // Escape pauses, a second Escape leaves the game for the menu.
    plinktest::CaptureStream out;
    EXPECT_EQ(game::goBack(*appWorld().gameState, *appWorld().services), game::BackStep::kPaused);
    world.frame(0.1f);
    EXPECT_EQ(game::goBack(*appWorld().gameState, *appWorld().services), game::BackStep::kLeftForMenu);
    world.frame(0.1f);
    scoreWhenLeft = appWorld().gameState->score;
  }
  const std::optional<std::string> kept = game::ReplayLibrary(folder.string()).best();
  ASSERT_TRUE(kept.has_value());
  auto read = game::readReplayFile(*kept);
  ASSERT_TRUE(std::holds_alternative<game::Replay>(read));
  EXPECT_EQ(std::get<game::Replay>(read).steps.size(), 120u);
  EXPECT_EQ(std::get<game::Replay>(read).finalScore, scoreWhenLeft);
  EXPECT_EQ(playBack(*kept, 7.0).score, scoreWhenLeft);
}

// A replay is only watched: one Escape leaves it, with the score so far.
TEST(ReplayPlayback, OneEscapeEndsAReplay) {
  const plinktest::ScopedWindowSize smallWindow(80, 60);
  auto read = game::readReplayFile(PLINK_SOURCE_DIR "/tests/data/replays/swerving-with-boost.plreplay");
  ASSERT_TRUE(std::holds_alternative<game::Replay>(read));
  plinktest::TestWorld world(1);
  app::ReplayPlayer player(*world.state, std::move(std::get<game::Replay>(read)));
  player.watchFrom(world.loop());
  for (int frame = 0; frame < 10; ++frame) {
    world.frame(0.1f);
  }
  world.heldKeys = {GLFW_KEY_A};  // the player's keys steer nothing
  const float x = world.world->playerRoot->getPosition().x;
  world.frame(0.1f);
  EXPECT_EQ(world.world->playerRoot->getPosition().x, x);
  EXPECT_EQ(game::goBack(*appWorld().gameState, *appWorld().services), game::BackStep::kLeftForMenu);
  const std::string output = world.frame(0.1f);
  world.loop().watchGames(nullptr);
  EXPECT_TRUE(appWorld().gameState->quitRequested);
  EXPECT_NE(output.find("Replay left: score "), std::string::npos) << output;
}
