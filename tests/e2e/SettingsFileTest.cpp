// The settings file and the keys it binds, against the real game.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "TextOf.h"
#include "GameProcess.h"

namespace {

// Starts the built game as a child process and drives it with synthetic key presses, judging it by
// its printed output and exit status. The fixture gives each test a fresh temporary folder and
// deletes it afterwards. Every key is sent only after an awaited line shows that the game is
// ready. The mark `from` holds the output length at some moment, so later searches skip what was
// printed before it.
class SettingsFile : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    folder_ = std::filesystem::temp_directory_path() / ("plink-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "plinkastrovenor");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

}  // namespace

TEST_F(SettingsFile, ABadLineWarnsOnceTheGamePlaysAndItsBindingsWork) {
  // Found through XDG_CONFIG_HOME, as a player's file would be.
  const std::filesystem::path file = folder_ / "plinkastrovenor" / "settings.conf";
  // The unnamed stream closes at the end of this statement, so the whole file is on disk before
  // the game starts. The bad volume is on its third line, hence ":3:" in the expected warning.
  std::ofstream(file) << "# a player's settings\n"
                         "window = 320x240\n"
                         "volume = very loud\n"
                         "key.fire = F\n";
  plinktest::GameProcess game(PLINK_EXECUTABLE, {}, PLINK_RUN_DIR,
                              {{"SDL_AUDIODRIVER", "dummy"}, {"XDG_CONFIG_HOME", folder_.string()}});
  ASSERT_TRUE(game.waitForOutput("Please stop warnings! ffs!\n", 60)) << game.out() << game.err();
  const std::string warning =
      "[Settings] " + file.string() + ":3: volume: 'very loud' is not a volume from 0 to 100; the default stays\n";
  EXPECT_EQ(plinktest::occurrences(game.err(), warning), 1u) << game.err();
  // Counting the bare prefix as well shows that the three other lines drew no message.
  EXPECT_EQ(plinktest::occurrences(game.err(), "[Settings]"), 1u) << game.err();

  size_t from = game.out().size();
  ASSERT_TRUE(game.xdotool("key Return"));
  ASSERT_TRUE(game.waitForOutput("Printing level 1:", 30, from)) << game.out();
  // F fires now, and Left Control, no longer bound, does not.
  from = game.out().size();
  ASSERT_TRUE(game.xdotool("keydown ctrl sleep 1.5 keyup ctrl"));
  // M acts as a fence: once its answer is printed, the earlier Control press has had its chance to
  // fire. Without it, the missing "pew pew!" could just mean slow output.
  ASSERT_TRUE(game.xdotool("key M"));
  ASSERT_TRUE(game.waitForOutput("Sound muted\n", 30, from)) << game.out().substr(from);
  EXPECT_EQ(game.out().find("pew pew!", from), std::string::npos) << game.out().substr(from);
  ASSERT_TRUE(game.xdotool("keydown f sleep 0.5 keyup f"));
  EXPECT_TRUE(game.waitForOutput("pew pew!\n", 30, from)) << game.out().substr(from);
  ASSERT_TRUE(game.xdotool("key M"));
  EXPECT_TRUE(game.waitForOutput("Sound on\n", 30, from)) << game.out().substr(from);

  // F11 goes fullscreen and back without losing the game.
  ASSERT_TRUE(game.xdotool("key F11"));
  EXPECT_TRUE(game.waitForOutput("Fullscreen ", 30, from)) << game.out().substr(from);
  ASSERT_TRUE(game.xdotool("key F11"));
  EXPECT_TRUE(game.waitForOutput("Window 320x240\n", 30, from)) << game.out().substr(from);
  // `from` was taken after the first level had been announced, so another announcement could only
  // come from a restart.
  EXPECT_EQ(game.out().find("Printing level 1:", from), std::string::npos) << "a new game started";

  EXPECT_EQ(game.quitWithEscape(), 0) << game.err();
  EXPECT_FALSE(plinktest::hasSanitizerReport(game.err())) << game.err();
}

TEST_F(SettingsFile, ANamedFileThatIsNotThereWarnsAndTheGamePlays) {
  const std::string missing = (folder_ / "missing.conf").string();
  // The size comes from the options here, as the named file is never created.
  plinktest::GameProcess game(PLINK_EXECUTABLE, {"--config", missing, "--window", "320x240", "--mute"},
                              PLINK_RUN_DIR, {{"SDL_AUDIODRIVER", "dummy"}});
  ASSERT_TRUE(game.waitForOutput("Please stop warnings! ffs!\n", 60)) << game.out() << game.err();
  EXPECT_NE(game.err().find("[Settings] Couldn't read " + missing + ": No such file or directory"),
            std::string::npos)
      << game.err();
  // Started muted: M brings the sound back.
  const size_t from = game.out().size();
  ASSERT_TRUE(game.xdotool("key m"));
  EXPECT_TRUE(game.waitForOutput("Sound on\n", 30, from)) << game.out().substr(from);
  ASSERT_TRUE(game.xdotool("key Escape"));
  EXPECT_EQ(game.waitForExit(), 0) << game.err();
}
