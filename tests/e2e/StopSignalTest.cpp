// The signals a terminal or a desktop session ends programs with: the real
// game ends as when its window is closed, keeps the game in play, and says
// which signal ended it.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "GameProcess.h"
#include "TextOf.h"
#include "game/Replay.h"

namespace fs = std::filesystem;

namespace {

const std::map<std::string, std::string> kQuietAudio = {{"SDL_AUDIODRIVER", "dummy"}};
// The game leaves within a frame or two of the signal; the rest is its
// ordinary shut-down.
constexpr double kExitDeadlineSeconds = 2.0;

std::vector<fs::path> filesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    files.push_back(entry->path());
  }
  return files;
}

}  // namespace

TEST(StopSignal, EndsTheRunKeepingTheGameInPlayAndSaysWhichSignal) {
  struct Case {
    int signal;
    const char* name;
    bool paused;
  };
  const Case cases[] = {
      {SIGINT, "SIGINT", false},
      {SIGINT, "SIGINT", true},
      {SIGTERM, "SIGTERM", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.paused ? " paused" : " in play"));
    const std::string directory = plinktest::copyRunDirectory("signal");
    std::ofstream(directory + "/highscore.txt").close();
    plinktest::GameProcess game(directory + "/plinkastrovenor", {"320", "240", "0"}, directory, kQuietAudio);
    ASSERT_TRUE(game.waitForOutput("Please stop warnings! ffs!\n", 60)) << game.err();
    size_t from = game.out().size();
    ASSERT_TRUE(game.xdotool("key Return"));
    ASSERT_TRUE(game.waitForOutput("Printing level 1:", 30, from)) << game.out();
    if (c.paused) {
      from = game.out().size();
      ASSERT_TRUE(game.xdotool("key p"));
      ASSERT_TRUE(game.waitForOutput("Game paused\n", 30, from)) << game.out();
    }

    game.sendSignal(c.signal);
    EXPECT_EQ(game.waitForExit(kExitDeadlineSeconds), 128 + c.signal) << game.out() << game.err();
    EXPECT_EQ(game.signal(), 0);
    EXPECT_NE(game.out().find(std::string("Quitting: ") + c.name + " received\n"), std::string::npos)
        << game.out();
    EXPECT_FALSE(plinktest::hasSanitizerReport(game.err())) << game.err();

    // The game is kept whole, as one left from the pause: a replay and
    // nothing half-written beside it, and no highscore record.
    const std::vector<fs::path> kept = filesIn(fs::path(directory) / "replays");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].extension(), ".plreplay") << kept[0];
    auto replay = plinkastrovenor::game::readReplayFile(kept[0].string());
    EXPECT_TRUE(std::holds_alternative<plinkastrovenor::game::Replay>(replay)) << kept[0];
    EXPECT_EQ(plinktest::fileText(directory + "/highscore.txt"), "");
    fs::remove_all(directory);
  }
}
