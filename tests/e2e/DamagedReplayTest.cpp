// A replay that cannot be played ends the game at once with one line that
// names the file and the reason, and exit status 1: never a crash, a hang
// or a window. A run that hangs is ended by the test's deadline and fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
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
  enum class Kind { kFile, kMissing, kNamedPipe, kDirectory };
  struct Case {
    std::string name;
    Kind kind;
    std::string bytes;  // what a file holds
    std::string reason;
  };
  const std::vector<Case> cases{
      {"missing.plreplay", Kind::kMissing, "", "No such file or directory"},
      {"empty.plreplay", Kind::kFile, "", "not a replay file"},
      {"noise.plreplay", Kind::kFile, noise, "not a replay file"},
      {"cut.plreplay", Kind::kFile, std::string("PLNKRPLY\x01\x00\x00\x00\x05\x00", 14), "cut short"},
      {"future.plreplay", Kind::kFile, std::string("PLNKRPLY\x07\x00\x00\x00", 12),
       "made for replay format 7; this game plays format 2"},
      // Nothing ever writes into the pipe: opening it to read would wait
      // for ever.
      {"pipe.plreplay", Kind::kNamedPipe, "", "not a regular file (a named pipe)"},
      {"folder.plreplay", Kind::kDirectory, "", "not a regular file (a directory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder + c.name;
    switch (c.kind) {
      case Kind::kFile:
        std::ofstream(path, std::ios::binary) << c.bytes;
        break;
      case Kind::kMissing:
        break;
      case Kind::kNamedPipe:
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
        break;
      case Kind::kDirectory:
        std::filesystem::create_directory(path);
        break;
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
