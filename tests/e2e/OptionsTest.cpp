// The options screen in the real game, worked with the keyboard as a
// player would: the changes act, the settings file keeps them with the
// player's own lines, and the next start plays with them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "TextOf.h"

namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class Options : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("plink-options-" + std::to_string(::getpid()));
    fs::create_directories(folder_ / "plinkastrovenor");
    file_ = folder_ / "plinkastrovenor" / "settings.conf";
    std::ofstream(file_) << "# my own settings, keep this line\nvolume = 90\n";
  }
  void TearDown() override {
    ::chmod(file_.c_str(), 0644);
    fs::remove_all(folder_);
  }
  std::unique_ptr<plinktest::GameProcess> start() {
    auto game = std::make_unique<plinktest::GameProcess>(
        PLINK_EXECUTABLE, std::vector<std::string>{"--window", "320x240"}, PLINK_RUN_DIR,
        std::map<std::string, std::string>{{"SDL_AUDIODRIVER", "dummy"}, {"XDG_CONFIG_HOME", folder_.string()}});
    EXPECT_TRUE(game->waitForOutput("Please stop warnings! ffs!\n", 60)) << game->out() << game->err();
    return game;
  }
  // Presses the keys one by one and waits for the line.
  static bool keysThen(plinktest::GameProcess& game, const std::string& keys, const std::string& line) {
    const size_t from = game.out().size();
    return game.xdotool("key --delay 250 " + keys) && game.waitForOutput(line, 30, from);
  }

  fs::path folder_;
  fs::path file_;
};

}  // namespace

TEST_F(Options, ChangesAreKeptWithThePlayersLinesAndTheNextStartPlaysWithThem) {
  {
    auto game = start();
    ASSERT_TRUE(keysThen(*game, "Down Down Down Return", "Handling menu entry 2\n")) << game->out();
    // SOUND, then EFFECTS down twice.
    ASSERT_TRUE(keysThen(*game, "Down Return Down Down Left Left", "Option changed: effects-volume = 80\n"))
        << game->out();
    // Back to the pages, CONTROLS, FIRE, and the key F.
    ASSERT_TRUE(game->xdotool("key --delay 250 Escape Down Down Return Down Down Down Down Down Return"));
    ASSERT_TRUE(keysThen(*game, "f", "Option changed: key.fire = LeftControl, F\n")) << game->out();
    // Back to the pages, COMFORT, the flash from soft to off.
    ASSERT_TRUE(keysThen(*game, "Escape Up Return Right", "Option changed: hit-flash = off\n")) << game->out();
    // Back to the menu: Escape there quits.
    ASSERT_TRUE(game->xdotool("key --delay 250 Escape Escape"));
    EXPECT_EQ(game->quitWithEscape(), 0) << game->err();
    EXPECT_EQ(plinktest::occurrences(game->err(), "[Settings]"), 0u) << game->err();
  }
  EXPECT_EQ(contentsOf(file_),
            "# my own settings, keep this line\n"
            "volume = 90\n"
            "effects-volume = 80\n"
            "key.fire = LeftControl, F\n"
            "hit-flash = off\n");

  // The next start reads them: F fires.
  auto game = start();
  EXPECT_EQ(plinktest::occurrences(game->err(), "[Settings]"), 0u) << game->err();
  ASSERT_TRUE(keysThen(*game, "Return", "Printing level 1:")) << game->out();
  const size_t from = game->out().size();
  ASSERT_TRUE(game->xdotool("keydown f sleep 0.5 keyup f"));
  EXPECT_TRUE(game->waitForOutput("pew pew!\n", 30, from)) << game->out().substr(from);
  EXPECT_EQ(game->quitWithEscape(), 0) << game->err();
}

TEST_F(Options, AFileThatCannotBeWrittenCostsOneLineAndTheGamePlaysOn) {
  ::chmod(file_.c_str(), 0444);
  const std::string before = contentsOf(file_);
  auto game = start();
  ASSERT_TRUE(keysThen(*game, "Down Down Down Return", "Handling menu entry 2\n")) << game->out();
  ASSERT_TRUE(keysThen(*game, "Down Return Down Down Left", "Option changed: effects-volume = 90\n")) << game->out();
  ASSERT_TRUE(keysThen(*game, "Left", "Option changed: effects-volume = 80\n")) << game->out();
  const std::string line = "[Settings] Couldn't write " + file_.string() +
                           ": the file is read-only; the change lasts for this run only\n";
  EXPECT_EQ(plinktest::occurrences(game->err(), line), 1u) << game->err();
  EXPECT_EQ(plinktest::occurrences(game->err(), "[Settings]"), 1u) << game->err();
  // Out of the options and into a game: it plays.
  ASSERT_TRUE(game->xdotool("key --delay 250 Escape Escape Up Up Up"));
  ASSERT_TRUE(keysThen(*game, "Return", "Printing level 1:")) << game->out();
  EXPECT_EQ(game->quitWithEscape(), 0) << game->err();
  EXPECT_EQ(contentsOf(file_), before);
}
