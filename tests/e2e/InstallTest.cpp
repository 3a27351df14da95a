// The game as a packager ships it: installed into a fresh prefix and started
// through the installed launcher, for a player whose only writable place is
// the home directory, and who played an earlier version that ran the game
// through links in the player's data directory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "ChildProcess.h"
#include "GameProcess.h"

namespace fs = std::filesystem;

namespace {

class Installed : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(fs::path(PLINK_RUN_DIR) / "Resources")) << "no generated Resources/ in the run directory: the asset generator did not make them";
    root_ = fs::temp_directory_path() / ("plink-install-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "home");
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
};

std::string readText(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Waits up to a minute for the text to appear in the file.
bool waitForText(const fs::path& path, const std::string& text) {
  for (int look = 0; look < 600; ++look) {
    if (readText(path).find(text) != std::string::npos) {
      return true;
    }
    ::usleep(100 * 1000);
  }
  return false;
}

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
      {"HOME", home.string()}, {"XDG_DATA_HOME", ""}, {"XDG_STATE_HOME", ""}, {"SDL_AUDIODRIVER", "dummy"}};

  // Asking for the version prepares nothing in the player's home.
  const auto version =
      plinktest::runChild((prefix / "games/plinkastrovenor").string(), {"--version"}, root_.string(), environment);
  EXPECT_EQ(version.exitStatus, 0) << version.err;
  EXPECT_EQ(version.out, std::string("plinkastrovenor ") + PLINK_VERSION + "\n");
  EXPECT_FALSE(fs::exists(home / ".local")) << "the launcher made the per-user directory for --version";
  // The player's data directory as the earlier launcher left it.
  const fs::path userDirectory = home / ".local/share/plinkastrovenor";
  fs::create_directories(userDirectory);
  std::ofstream(userDirectory / "highscore.txt") << "score 7 highscore 7\n";
  for (const char* part : {"Shader", "Resources"}) {
    fs::create_directory_symlink(prefix / "share/games/plinkastrovenor" / part, userDirectory / part);
  }
  // Started from elsewhere (as a desktop starts it, without a terminal): the
  // launcher picks the working directory itself, and the console lines go to
  // the log of the last run.
  const fs::path log = home / ".local/state/plinkastrovenor/last-run.log";
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    plinktest::GameProcess game((prefix / "games/plinkastrovenor").string(), {"320", "240", "0"},
                                root_.string(), environment);
    ASSERT_TRUE(waitForText(log, "Please stop warnings! ffs!\n")) << readText(log) << game.err();
    ASSERT_TRUE(game.xdotool("key Escape"));
    EXPECT_EQ(game.waitForExit(), 0) << game.err();
    EXPECT_EQ(game.signal(), 0);
    EXPECT_EQ(game.out(), "");
    const std::string lines = readText(log);
    // The last run only, from its first line on.
    EXPECT_EQ(lines.rfind("You are running a game!\n", 0), 0u) << lines;
    EXPECT_EQ(lines.find("Please stop warnings!"), lines.rfind("Please stop warnings!")) << lines;
    // The launcher lets the game choose its render scale: half size on the
    // software renderer the tests run on.
    EXPECT_NE(lines.find("Render scale 0.5: the software renderer"), std::string::npos) << lines;
  }

  // Run from a terminal, the game prints there as it always did. The
  // player's settings file names a render scale, which wins over the
  // launcher's automatic choice: nothing is chosen, so nothing is said.
  const fs::path config = home / "config";
  fs::create_directories(config / "plinkastrovenor");
  std::ofstream(config / "plinkastrovenor/settings.conf") << "render-scale = 0.75\n";
  std::map<std::string, std::string> withSettings = environment;
  withSettings["XDG_CONFIG_HOME"] = config.string();
  const std::string lastRun = readText(log);
  plinktest::GameProcess terminal("script", {"-qec", (prefix / "games/plinkastrovenor").string() + " 320 240 0",
                                             "/dev/null"},
                                  root_.string(), withSettings);
  ASSERT_TRUE(terminal.waitForOutput("Please stop warnings! ffs!", 60)) << terminal.out() << terminal.err();
  ASSERT_TRUE(terminal.xdotool("key Escape"));
  EXPECT_EQ(terminal.waitForExit(), 0) << terminal.err();
  EXPECT_NE(terminal.out().find("You are running a game!"), std::string::npos) << terminal.out();
  EXPECT_EQ(terminal.out().find("Render scale"), std::string::npos) << terminal.out();
  EXPECT_EQ(readText(log), lastRun);

  // The old highscore still counts; the links are gone, and nothing in the
  // home points into the install once it is removed.
  EXPECT_EQ(readText(userDirectory / "highscore.txt"), "score 7 highscore 7\n");
  fs::remove_all(prefix);
  for (const auto& entry : fs::recursive_directory_iterator(home)) {
    EXPECT_FALSE(entry.is_symlink()) << entry.path();
  }
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(userDirectory)) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, std::set<std::string>{"highscore.txt"}) << "only the player's files stay in its data directory";
}
