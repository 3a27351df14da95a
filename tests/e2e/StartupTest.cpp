// The real game from the outside: start-up lines, Escape, and the fatal
// start-up paths with their messages and exit status.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "GameProcess.h"

namespace {

const std::map<std::string, std::string> kQuietAudio = {{"SDL_AUDIODRIVER", "dummy"}};

struct FatalCase {
  std::vector<std::string> arguments;
  std::string message;  // on standard error
};

}  // namespace

TEST(Startup, OpensTheMenuAndEscapeEndsWithStatusZero) {
  plinktest::GameProcess game(PLINK_EXECUTABLE, {"320", "240", "0"}, PLINK_RUN_DIR, kQuietAudio);
  ASSERT_TRUE(game.waitForOutput("Please stop warnings! ffs!\n")) << game.out() << game.err();
  const std::string& out = game.out();
  const std::vector<std::string> inOrder = {
      "You are running a game!\n", "Creating new BoomBox object\n", "Stopping menu sound\n",
      "Starting menu sound\n",
      "Printing level 1: asteroid-density: 0.104381, pumpkin-density: 0.1, length: 130, width: 3, "
      "height: 3, base speed: 0.13\n"};
  size_t position = 0;
  for (const auto& line : inOrder) {
    const size_t found = out.find(line, position);
    ASSERT_NE(found, std::string::npos) << "missing in order: " << line << "\n" << out;
    position = found + line.size();
  }
  // The window's class is the one the desktop entry names, so docks match
  // the window with the entry and its icon.
  for (const char* part : {"--classname", "--class"}) {
    const auto search = plinktest::runChild("xdotool", {"search", part, "^plinkastrovenor$"}, PLINK_RUN_DIR);
    EXPECT_EQ(search.exitStatus, 0) << part << search.err;
    EXPECT_FALSE(search.out.empty()) << part;
  }
  ASSERT_TRUE(game.xdotool("key Escape"));
  EXPECT_EQ(game.waitForExit(), 0) << game.err();
  EXPECT_FALSE(plinktest::hasSanitizerReport(game.err())) << game.err();
}

TEST(Startup, InterruptTerminationAndHangUpSignalsEndTheGame) {
  // The sound library must not swallow them: in the menu too they end the
  // game as closing its window does, with 128 + the signal's number.
  for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(number);
    plinktest::GameProcess game(PLINK_EXECUTABLE, {"320", "240", "0"}, PLINK_RUN_DIR, kQuietAudio);
    ASSERT_TRUE(game.waitForOutput("Please stop warnings! ffs!\n")) << game.out() << game.err();
    game.sendSignal(number);
    EXPECT_EQ(game.waitForExit(10), 128 + number) << game.err();
    EXPECT_EQ(game.signal(), 0) << game.err();
    EXPECT_NE(game.out().find(" received\n"), std::string::npos) << game.out();
  }
}

TEST(Startup, BadCommandLinesEndWithTheirMessageAndStatusOne) {
  // The game's message, then a line that shows a valid value.
  const std::string first =
      "ERROR: Could not parse first element, tr again!\n"
      "The width is a whole number of pixels, for example 800 in: 800 600 0\n";
  const std::string second =
      "ERROR: Could not parse 2nd element, try again!\n"
      "The height is a whole number of pixels, for example 600 in: 800 600 0\n";
  const std::string third =
      "ERROR: Could not parse 3rd element, try again!\n"
      "The third value is 0 for a window or 1 for fullscreen, as in: 800 600 0\n";
  auto noWindow = [](const std::string& size) {
    return "ERROR: Could not open window\nCould not open a " + size +
           " window: each side must be 1 to 16384 pixels.\n";
  };
  const std::vector<FatalCase> cases = {
      {{"abc", "600", "0"}, first},
      {{"", ""}, first},
      {{"99999999999", "600", "0"}, first},
      {{"800", "-", "0"}, second},
      {{"800", "600", "true"}, third},
      {{"800", "600", "2"}, third},
      {{"800", "600", "\xe2\x82\xac"}, third},
      {{"-5", "600", "0"}, noWindow("-5x600")},
      {{"0", "0", "0"}, noWindow("0x0")},
      {{" ", "600"}, first},
      {{"+-800", "600", "0"}, first},
      {{"-2147483649", "600", "0"}, first},
      {{"\xef\xbc\x98\xef\xbc\x90\xef\xbc\x90", "600", "0"}, first},  // full-width digits
      {{"800", "2147483648", "0"}, second},
      {{"800", "\t", "0"}, second},
      {{"800", "600", ""}, third},
      {{"800", "600", "-1"}, third},
      {{"800", "600", "yes"}, third},
      // Readable, but larger than a window can be: these used to crash in
      // the driver or end through Xlib's error handler.
      {{"2147483647", "2147483647", "0"}, noWindow("2147483647x2147483647")},
      {{"100000", "600", "0"}, noWindow("100000x600")},
      {{"800", "16385", "0"}, noWindow("800x16385")},
  };
  for (const FatalCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const auto result = plinktest::runChild(PLINK_EXECUTABLE, c.arguments, PLINK_RUN_DIR, kQuietAudio);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, c.message);
    EXPECT_EQ(result.out.rfind("You are running a game!\n", 0), 0u);
  }
}

TEST(Startup, OddButReadableCommandLinesStartTheGame) {
  // Leading blanks and a sign are skipped, whatever follows a number is
  // ignored, and so are arguments after the third.
  const std::vector<std::vector<std::string>> cases = {
      {" 320", "+240", "0", "extra", ""},
      {"320px", "240\xc3\xa9", "0 1", "\xe2\x82\xac"},
  };
  for (const auto& arguments : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    plinktest::GameProcess game(PLINK_EXECUTABLE, arguments, PLINK_RUN_DIR, kQuietAudio);
    ASSERT_TRUE(game.waitForOutput("Please stop warnings! ffs!\n", 60)) << game.out() << game.err();
    EXPECT_EQ(game.out().rfind("You are running a game!\n", 0), 0u);
    ASSERT_TRUE(game.xdotool("key Escape"));
    EXPECT_EQ(game.waitForExit(), 0) << game.err();
    EXPECT_FALSE(plinktest::hasSanitizerReport(game.err())) << game.err();
    EXPECT_EQ(game.signal(), 0);
  }
}

TEST(Startup, WithoutADisplayGlfwCannotStart) {
  const auto result =
      plinktest::runChild(PLINK_EXECUTABLE, {"320", "240", "0"}, PLINK_RUN_DIR, {{"DISPLAY", ""}});
  EXPECT_EQ(result.exitStatus, 1);
  // The game's message, then GLFW's own reason.
  EXPECT_NE(result.err.find("ERROR: Could not init glfw\nX11: "), std::string::npos) << result.err;
}

TEST(Startup, HelpAndVersionPrintAndEndWithStatusZeroWithoutADisplay) {
  struct InfoCase {
    std::vector<std::string> arguments;
    std::string beginning;  // of standard output
  };
  const std::vector<InfoCase> cases = {
      {{"--help"}, "Usage: plinkastrovenor [options] [width height [fullscreen]]\n"},
      {{"-h"}, "Usage: plinkastrovenor"},
      {{"320", "240", "0", "--help"}, "Usage: plinkastrovenor"},
      {{"--version"}, std::string("plinkastrovenor ") + PLINK_VERSION + "\n"},
      {{"-V"}, std::string("plinkastrovenor ") + PLINK_VERSION + "\n"},
      // An unreadable size does not matter when only the version is asked for.
      {{"abc", "600", "--version"}, "plinkastrovenor "},
      {{"--bogus", "-h"}, "Usage: plinkastrovenor"},
  };
  for (const InfoCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const auto result = plinktest::runChild(PLINK_EXECUTABLE, c.arguments, PLINK_RUN_DIR, {{"DISPLAY", ""}});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out.rfind(c.beginning, 0), 0u) << result.out;
    EXPECT_EQ(result.err, "");
  }
}

TEST(Startup, UnknownOptionsAndBadValuesPrintTheUsageAndEndWithStatusTwo) {
  const std::vector<FatalCase> cases = {
      {{"--bogus"}, "plinkastrovenor: unknown option '--bogus'\n"},
      {{"320", "240", "0", "-x"}, "plinkastrovenor: unknown option '-x'\n"},
      {{"--window", "0x0"}, "plinkastrovenor: option --window needs a size WIDTHxHEIGHT"},
      {{"--window"}, "plinkastrovenor: option --window needs a size WIDTHxHEIGHT"},
      {{"--render-scale", "2"}, "plinkastrovenor: option --render-scale needs 'auto' or a number"},
      {{"320", "240", "0", "--render-scale", "2"},
       "plinkastrovenor: option --render-scale needs 'auto' or a number from 0.25 to 1 (not '2')\n"},
      {{"--render-scale=half"},
       "plinkastrovenor: option --render-scale needs 'auto' or a number from 0.25 to 1 (not 'half')\n"},
      {{"320", "240", "0", "--render-scale"},
       "plinkastrovenor: option --render-scale needs 'auto' or a number from 0.25 to 1\n"},
      {{"--mute=yes"}, "plinkastrovenor: option --mute takes no value\n"},
  };
  for (const FatalCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    // No display: the answer comes before any window would open.
    const auto result = plinktest::runChild(PLINK_EXECUTABLE, c.arguments, PLINK_RUN_DIR, {{"DISPLAY", ""}});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.err.rfind(c.message, 0), 0u) << result.err;
    EXPECT_NE(result.err.find("\nUsage: plinkastrovenor [options]"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

TEST(Startup, AFatalMessageNeverWaitsOnAnOpenPipe) {
  // A launcher that keeps the game's standard input open: nobody will ever
  // press a key there, so the pause must not wait (timeout ends it with 124).
  const auto result = plinktest::runChild(
      "/bin/bash",
      {"-c",
       "exec 3< <(exec sleep 25); writer=$!; timeout 20 \"$0\" abc 600 0 <&3; status=$?; kill $writer; "
       "echo \"status $status\"",
       PLINK_EXECUTABLE},
      PLINK_RUN_DIR, kQuietAudio, 40);
  EXPECT_EQ(result.err.rfind("ERROR: Could not parse first element, tr again!\n", 0), 0u) << result.err;
  // Nothing waits on a pipe, so no prompt asks for a key.
  EXPECT_EQ(result.out, "You are running a game!\nstatus 1\n");
}

namespace {

// A scratch directory with nothing of the game's in it.
class ElsewhereDirectory {
 public:
  ElsewhereDirectory()
      : path_(std::filesystem::temp_directory_path() / ("plink-elsewhere-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~ElsewhereDirectory() { std::filesystem::remove_all(path_); }
  ElsewhereDirectory(const ElsewhereDirectory&) = delete;
  ElsewhereDirectory& operator=(const ElsewhereDirectory&) = delete;
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace

TEST(Startup, OutsideItsRunDirectoryTheGameSaysWhereToStartIt) {
  const ElsewhereDirectory elsewhere;
  const auto result = plinktest::runChild(PLINK_EXECUTABLE, {"320", "240", "0"}, elsewhere.path(), kQuietAudio);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitStatus, 1);
  const std::string hint = "The game reads Shader/ and Resources/ from the directory it is started in (" +
                           elsewhere.path() +
                           "): start it from its run directory, or through the installed launcher.\n";
  ASSERT_GE(result.err.size(), hint.size()) << result.err;
  EXPECT_EQ(result.err.substr(result.err.size() - hint.size()), hint) << result.err;
  EXPECT_NE(result.err.find("Failed to open shader file: Shader/"), std::string::npos) << result.err;
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(elsewhere.path()) / "highscore.txt"));
}

TEST(Startup, WithoutASoundCardThePlayerSeesOnlyTheGamesOwnLine) {
  // No driver named: SDL probes on its own, through ALSA among others. The
  // run ends at the first shader, after the sound board has started.
  const ElsewhereDirectory elsewhere;
  const auto result = plinktest::runChild(PLINK_EXECUTABLE, {"320", "240", "0"}, elsewhere.path(),
                                          {{"SDL_AUDIODRIVER", ""}});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.out.find("Creating new BoomBox object\n"), std::string::npos) << result.out;
  EXPECT_EQ(result.err.find("ALSA lib"), std::string::npos) << result.err;
  const size_t device = result.err.find("[Sound] No audio device");
  if (device != std::string::npos) {
    EXPECT_EQ(result.err.find("[Sound]", device + 1), std::string::npos) << result.err;
  }
}
