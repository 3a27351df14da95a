// The game as a packager ships it: installed into a fresh prefix and started
// through the installed launcher, for a player whose only writable place is
// the home directory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "ChildProcess.h"
#include "GameProcess.h"

namespace fs = std::filesystem;

namespace {

class Installed : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(PLINK_RUN_DIR) / "Resources")) {
      GTEST_SKIP() << "no generated Resources/ in the run directory";
    }
    root_ = fs::temp_directory_path() / ("plink-install-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "home");
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
};

}  // namespace

TEST_F(Installed, LauncherPlaysFromAPerUserDirectory) {
  const fs::path prefix = root_ / "prefix";
  const auto install = plinktest::runChild(
      PLINK_CMAKE_COMMAND, {"--install", PLINK_BUILD_DIR, "--prefix", prefix.string()}, root_.string());
  ASSERT_EQ(install.exitStatus, 0) << install.out << install.err;
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/games/plinkastrovenor/Shader/bloom.frag"));
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/games/plinkastrovenor/Resources/spaceship.obj"));

  const fs::path home = root_ / "home";
  const std::map<std::string, std::string> environment = {
      {"HOME", home.string()}, {"XDG_DATA_HOME", ""}, {"SDL_AUDIODRIVER", "dummy"}};

  // Asking for the version prepares nothing in the player's home.
  const auto version =
      plinktest::runChild((prefix / "games/plinkastrovenor").string(), {"--version"}, root_.string(), environment);
  EXPECT_EQ(version.exitStatus, 0) << version.err;
  EXPECT_EQ(version.out, std::string("plinkastrovenor ") + PLINK_VERSION + "\n");
  EXPECT_FALSE(fs::exists(home / ".local")) << "the launcher made the per-user directory for --version";
  // Started from elsewhere: the launcher picks the working directory itself.
  plinktest::GameProcess game((prefix / "games/plinkastrovenor").string(), {"320", "240", "0"}, root_.string(),
                              environment);
  ASSERT_TRUE(game.waitForOutput("Please stop warnings! ffs!\n", 60)) << game.out() << game.err();
  ASSERT_TRUE(game.xdotool("key Escape"));
  EXPECT_EQ(game.waitForExit(), 0) << game.err();
  EXPECT_EQ(game.signal(), 0);
  // The launcher lets the game choose its render scale: half size on the
  // software renderer the tests run on.
  EXPECT_NE(game.out().find("Render scale 0.5: the software renderer"), std::string::npos) << game.out();

  const fs::path userDirectory = home / ".local/share/plinkastrovenor";
  EXPECT_TRUE(fs::is_regular_file(userDirectory / "highscore.txt"));
  EXPECT_EQ(fs::canonical(userDirectory / "Resources"), fs::canonical(prefix / "share/games/plinkastrovenor/Resources"));
}
