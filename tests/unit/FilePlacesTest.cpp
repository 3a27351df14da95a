// Where the game reads its data and keeps the player's files, and how an
// installed game's player directory is made ready.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "app/FilePlaces.h"

namespace fs = std::filesystem;
using plinkastrovenor::app::chooseFilePlaces;
using plinkastrovenor::app::FilePlaces;

namespace {

// The environment the lookups below read; a name missing is unset.
std::map<std::string, std::string> gEnvironment;

// The pointer leads into the string held by gEnvironment, so it stays good only while that entry
// is unchanged. A name set to nothing gives an empty string, not null, so the empty-variable case
// and the unset cases reach chooseFilePlaces differently.
const char* lookUp(const char* name) {
  const auto found = gEnvironment.find(name);
  return found == gEnvironment.end() ? nullptr : found->second.c_str();
}

}  // namespace

TEST(FilePlaces, DataFromTheBuildOrTheVariablePlayerFilesInTheXdgDataDirectory) {
  const std::string here = fs::current_path().string();
  struct Case {
    const char* what;
    std::map<std::string, std::string> environment;
    std::string builtIn;
    FilePlaces expected;
  };
  const Case cases[] = {
      {"a developer's build: the working directory for both", {{"HOME", "/home/p"}}, "", {"", ""}},
      {"an empty variable is no directory", {{"HOME", "/home/p"}, {"PLINKASTROVENOR_DATA_DIR", ""}}, "", {"", ""}},
      {"installed", {{"HOME", "/home/p"}}, "/usr/share/games/plinkastrovenor",
       {"/usr/share/games/plinkastrovenor", "/home/p/.local/share/plinkastrovenor"}},
      {"installed, XDG_DATA_HOME set", {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/data"}}, "/usr/share/x",
       {"/usr/share/x", "/data/plinkastrovenor"}},
      {"a relative XDG_DATA_HOME is ignored", {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "data"}}, "/usr/share/x",
       {"/usr/share/x", "/home/p/.local/share/plinkastrovenor"}},
      {"the variable wins over the build", {{"HOME", "/home/p"}, {"PLINKASTROVENOR_DATA_DIR", "/build/run"}},
       "/usr/share/x", {"/build/run", "/home/p/.local/share/plinkastrovenor"}},
      {"the variable alone", {{"HOME", "/home/p"}, {"PLINKASTROVENOR_DATA_DIR", "/build/run"}}, "",
       {"/build/run", "/home/p/.local/share/plinkastrovenor"}},
      {"no home at all: the directory the game started in", {{"HOME", "relative"}}, "/usr/share/x",
       {"/usr/share/x", here}},
      {"no HOME set", {}, "/usr/share/x", {"/usr/share/x", here}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled before chooseFilePlaces runs, since lookUp reads this map. The assignment replaces
    // the whole map, so no variable carries over from the case before.
    gEnvironment = c.environment;
    const FilePlaces places = chooseFilePlaces(lookUp, c.builtIn);
    EXPECT_EQ(places.data, c.expected.data);
    EXPECT_EQ(places.player, c.expected.player);
    // An empty player directory has to give the bare relative name, because joining it with a
    // slash would give /highscore.txt at the root of the file system. With /data/plinkastrovenor
    // the result is /data/plinkastrovenor/highscore.txt.
    EXPECT_EQ(plinkastrovenor::app::highscorePath(places),
              c.expected.player.empty() ? "highscore.txt" : c.expected.player + "/highscore.txt");
    EXPECT_EQ(plinkastrovenor::app::replayFolder(places),
              c.expected.player.empty() ? "replays" : c.expected.player + "/replays");
  }
  gEnvironment.clear();
}

// Gives each test a scratch tree with a data directory in it and puts the working directory back
// afterwards, because settleIn moves the whole process into the data directory.
class SettleIn : public testing::Test {
 protected:
  void SetUp() override {
    started_ = fs::current_path();
    root_ = fs::temp_directory_path() / ("plink-places-" + std::to_string(::getpid()));
    // The process id keeps runs side by side apart, but tests in one process share the name, so
    // whatever is left under it goes first.
    fs::remove_all(root_);
    fs::create_directories(root_ / "data/Shader");
    fs::create_directories(root_ / "data/Resources");
  }
  void TearDown() override {
    // Step out before deleting: with the working directory removed, the next SetUp could not read
    // current_path().
    fs::current_path(started_);
    fs::remove_all(root_);
  }

  fs::path started_;
  fs::path root_;
};

TEST_F(SettleIn, AnOldPlayerDirectoryKeepsItsFilesAndLosesTheLinks) {
  // As the earlier launcher left it, the install it linked to already gone.
  const fs::path player = root_ / "home/.local/share/plinkastrovenor";
  fs::create_directories(player / "replays");
  std::ofstream(player / "highscore.txt") << "score 10 highscore 10\n";
  std::ofstream(player / "replays/game.plreplay") << "kept";
  fs::create_directory_symlink("/usr/share/games/plinkastrovenor/Shader", player / "Shader");
  fs::create_directory_symlink(root_ / "data/Resources", player / "Resources");

  std::ostringstream errors;
  plinkastrovenor::app::settleIn({(root_ / "data").string(), player.string()}, errors);
  EXPECT_EQ(errors.str(), "");
  // symlink_status looks at the link itself. A plain exists() follows it and would call a dangling
  // Shader link absent even if it were still there.
  EXPECT_FALSE(fs::exists(fs::symlink_status(player / "Shader")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(player / "Resources")));
  EXPECT_TRUE(fs::is_regular_file(player / "highscore.txt"));
  EXPECT_TRUE(fs::is_regular_file(player / "replays/game.plreplay"));
  EXPECT_TRUE(fs::is_directory(root_ / "data/Resources")) << "the link's target went too";
  // The game's relative paths now reach the data.
  EXPECT_EQ(fs::current_path(), fs::canonical(root_ / "data"));
  EXPECT_TRUE(fs::is_directory("Shader"));
}

TEST_F(SettleIn, MakesANewPlayerDirectoryAndLeavesRealDirectoriesAlone) {
  const fs::path player = root_ / "fresh/plinkastrovenor";
  std::ostringstream errors;
  plinkastrovenor::app::settleIn({(root_ / "data").string(), player.string()}, errors);
  EXPECT_EQ(errors.str(), "");
  EXPECT_TRUE(fs::is_directory(player));
  // The game never creates the highscore file itself.
  EXPECT_FALSE(fs::exists(player / "highscore.txt"));

  // A directory of the player's own named Shader/ is no link.
  fs::create_directories(player / "Shader");
  std::ofstream(player / "Shader/mine.frag") << "mine";
  plinkastrovenor::app::settleIn({(root_ / "data").string(), player.string()}, errors);
  EXPECT_TRUE(fs::is_regular_file(player / "Shader/mine.frag"));

  // Data read from the player's directory itself: its links are the data.
  fs::create_directories(root_ / "linked");
  fs::create_directory_symlink(root_ / "data/Shader", root_ / "linked/Shader");
  plinkastrovenor::app::settleIn({(root_ / "linked").string(), (root_ / "linked").string()}, errors);
  EXPECT_TRUE(fs::is_symlink(root_ / "linked/Shader"));
  // The same stream went to all three calls, so this covers the later two as well.
  EXPECT_EQ(errors.str(), "");
}

TEST_F(SettleIn, APlayerDirectoryThatCannotBeMadeCostsOneLine) {
  // A regular file as the parent makes creating the directory fail, for root too, which missing
  // permissions would not.
  std::ofstream(root_ / "file") << "not a directory";
  std::ostringstream errors;
  plinkastrovenor::app::settleIn({(root_ / "data").string(), (root_ / "file/plinkastrovenor").string()}, errors);
  const std::string lines = errors.str();
  // rfind with position 0 can match only at the very start, so a result of 0 means the text begins
  // with this line.
  EXPECT_EQ(lines.rfind("Could not create " + (root_ / "file/plinkastrovenor").string() +
                            " for the highscore and the replays: Not a directory\n",
                        0),
            0u)
      << lines;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
  // The failure does not keep settleIn from entering the data directory. canonical() resolves
  // links in the temporary path, as current_path() does.
  EXPECT_EQ(fs::current_path(), fs::canonical(root_ / "data"));
}

TEST_F(SettleIn, ADataDirectoryThatIsMissingEndsTheRun) {
  // The statement runs in a child process, so its exit with status 1 leaves the test program
  // going. The message is matched against the child's standard error, which is why std::cerr is
  // passed here and not a string stream.
  EXPECT_EXIT(plinkastrovenor::app::settleIn({(root_ / "missing").string(), ""}, std::cerr),
              testing::ExitedWithCode(1), "Could not enter the game's data directory .*missing: No such file");
}

TEST_F(SettleIn, ADevelopersBuildChangesNothing) {
  std::ostringstream errors;
  // Both places are empty, so there is no directory to make and none to enter.
  plinkastrovenor::app::settleIn({"", ""}, errors);
  EXPECT_EQ(errors.str(), "");
  EXPECT_EQ(fs::current_path(), started_);
}
