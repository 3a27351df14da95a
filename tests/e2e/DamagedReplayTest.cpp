// A replay that cannot be played ends the game at once with one line that
// names the file and the reason, and exit status 1: never a crash, a hang
// or a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace {

TEST(DamagedReplay, EndsWithOneLineAndStatusOne) {
  const std::string folder = testing::TempDir() + "plink-damaged-replays/";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::string noise(2000, '\0');
  for (std::size_t k = 0; k < noise.size(); ++k) {
    noise[k] = static_cast<char>((k * 7919u) >> 3);
  }
  struct Case {
    std::string name;
    std::string bytes;  // nothing is written for "missing"
    std::string reason;
  };
  const std::vector<Case> cases{
      {"missing.plreplay", "", "No such file or directory"},
      {"empty.plreplay", "", "not a replay file"},
      {"noise.plreplay", noise, "not a replay file"},
      {"cut.plreplay", std::string("PLNKRPLY\x01\x00\x00\x00\x05\x00", 14), "cut short"},
      {"future.plreplay", std::string("PLNKRPLY\x07\x00\x00\x00", 12), "made for replay format 7; this game plays format 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder + c.name;
    if (c.name != "missing.plreplay") {
      std::ofstream(path, std::ios::binary) << c.bytes;
    }
    // No display: a replay is read before any window would open.
    plinktest::ChildProcess game(PLINK_EXECUTABLE, {"--replay", path}, PLINK_RUN_DIR,
                                 {{"DISPLAY", ""}, {"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(game.waitForExit(30), 1);
    EXPECT_EQ(game.err(), "Cannot play replay " + path + ": " + c.reason + "\n");
    EXPECT_EQ(game.out(), "");
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
