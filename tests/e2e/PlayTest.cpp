// Scripted play against the real game in an X session: keys go in through
// xdotool, the game's lines come out on standard output.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "TextOf.h"
#include "GameProcess.h"
#include "Screenshot.h"

namespace {

const std::map<std::string, std::string> kQuietAudio = {{"SDL_AUDIODRIVER", "dummy"}};

class Play : public testing::Test {
 protected:
  void SetUp() override { launch(PLINK_RUN_DIR); }
  // Starts the game at 320x240 in a window, run from the directory.
  void launch(const std::string& directory) {
    game_ = std::make_unique<plinktest::GameProcess>(PLINK_EXECUTABLE, std::vector<std::string>{"320", "240", "0"},
                                                     directory, kQuietAudio);
    // The warning notice is the first flushed line after the frame loop began.
    ASSERT_TRUE(game_->waitForOutput("Please stop warnings! ffs!\n", 60)) << game_->err();
  }
  void TearDown() override {
    if (game_) {
      game_->xdotool("keyup shift keyup ctrl");
      EXPECT_EQ(game_->quitWithEscape(30), 0) << game_->err();
    }
    if (game_ && plinktest::hasSanitizerReport(game_->err())) {
      ADD_FAILURE() << game_->err();
    }
  }
  // Sends keys and waits for the text to appear after what was printed so far.
  bool keysThen(const std::string& keys, const std::string& expected, double seconds = 30) {
    const size_t from = game_->out().size();
    return game_->xdotool(keys) && game_->waitForOutput(expected, seconds, from);
  }

  // Starts a game from the menu and waits for its level.
  void startGame() {
    const size_t from = game_->out().size();
    ASSERT_TRUE(keysThen("key Return", "Handling menu entry 0\n")) << game_->out();
    ASSERT_TRUE(game_->waitForOutput("Printing level 1:", 30, from)) << game_->out();
  }
  // Boosts and swerves from side to side through the asteroids until the
  // game is lost, then waits out the second in which the menu takes no
  // presses; returns where "You lost." starts in the output.
  size_t crashUntilLost() {
    const size_t from = game_->out().size();
    for (int swerve = 0; swerve < 60; ++swerve) {
      game_->xdotool("keydown shift keydown d sleep 1 keyup d keydown a sleep 1 keyup a");
      if (game_->waitForOutput("You lost.\n", 0.1, from)) {
        break;
      }
    }
    game_->xdotool("keyup shift");
    if (!game_->waitForOutput("You lost.\n", 5, from)) {
      return std::string::npos;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return game_->out().find("You lost.\n", from);
  }
  plinktest::Screenshot screenshot(const std::string& name) {
    const std::string path = testing::TempDir() + "plink-" + name + ".png";
    EXPECT_TRUE(game_->screenshot(path)) << path;
    plinktest::Screenshot shot = plinktest::Screenshot::load(path);
    std::filesystem::remove(path);
    return shot;
  }

  std::unique_ptr<plinktest::GameProcess> game_;
};

// Play from a run directory of its own, with a highscore file that holds
// the records given (none by default).
class PlayWithHighscoreFile : public Play {
 protected:
  void SetUp() override { SetUpWithRecords(""); }
  void SetUpWithRecords(const std::string& records) {
    directory_ = plinktest::copyRunDirectory("highscore");
    std::ofstream(directory_ + "/highscore.txt") << records;
    launch(directory_);
  }
  void TearDown() override {
    Play::TearDown();
    std::filesystem::remove_all(directory_);
  }
  std::vector<std::string> highscoreLines() const {
    std::ifstream file(directory_ + "/highscore.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
      lines.push_back(line);
    }
    return lines;
  }

  std::string directory_;
};

// Colours of the generated HUD and menu pieces, with room for filtering.
bool lifeIconBlue(const plinktest::Rgb& c) { return c.r < 140 && c.g > 180 && c.b > 220; }
bool laserBarRed(const plinktest::Rgb& c) { return c.r > 220 && c.g < 120 && c.b < 80; }
bool menuGrey(const plinktest::Rgb& c) {
  return c.r > 80 && c.r < 125 && c.g > 80 && c.g < 125 && c.b > 75 && c.b < 120 && std::abs(c.r - c.g) < 12;
}
// The selected entry: pale blue lifted towards white, bluer than it is green.
bool highlightBlue(const plinktest::Rgb& c) { return c.b > 240 && c.r > 140 && c.r < 190 && c.g > 170 && c.g < 215; }

// The HUD's corner: three life icons along the top left, the laser gauge's
// red bar below the level number.
void expectHudInItsCorner(const plinktest::Screenshot& shot) {
  EXPECT_GT(shot.count(0.0, 0.0, 0.25, 0.125, lifeIconBlue), 50);
  EXPECT_GT(shot.count(0.09, 0.24, 0.22, 0.27, laserBarRed), 50);
  EXPECT_EQ(shot.count(0.5, 0.0, 1.0, 0.125, lifeIconBlue), 0) << "life icons on the right";
}

}  // namespace

TEST_F(Play, FunctionKeysReportTheirToggles) {
  // Key messages are not flushed by themselves; F1's line is pushed out by
  // the next flushed line, so end with a frame-time line from F2.
  ASSERT_TRUE(keysThen("key F1 F3 F3 F3 F4 F5 F6 F7 F9 F8 F2", "Frametime: "));
  const std::string& out = game_->out();
  for (const char* line :
       {"F1 pressed.\n", "F3 pressed - change rendermode to 1.\n", "F3 pressed - change rendermode to 2.\n",
        "F3 pressed - change rendermode to 0.\n", "F4 pressed - change texture-sampling-quality to 0.\n",
        "F5 pressed - change mip mapping-quality to 1.\n", "F6 pressed - show bloom: 0.\n",
        "F7 pressed - show motion blur: 0.\n", "F9 pressed - Blending: 0.\n",
        "F8 pressed - viewfrustum culling: 1F2 pressed.\n"}) {
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  }
}

TEST_F(Play, NewGameFiringAndTongue) {
  // The menu reads one key per frame, so the keys are spaced out.
  ASSERT_TRUE(keysThen("key --delay 1000 Down Up Return", "Handling menu entry 0\n")) << game_->out();
  const size_t handled = game_->out().find("Handling menu entry 0\n");
  // The controls stop the music, then the new game starts level 1 and stops it again.
  ASSERT_TRUE(game_->waitForOutput("Printing level 1:", 30, handled)) << game_->out();
  const size_t levelLine = game_->out().find("Printing level 1:", handled);
  ASSERT_TRUE(game_->waitForOutput("Stopping menu sound\n", 30, levelLine)) << game_->out();
  EXPECT_NE(game_->out().substr(handled, levelLine - handled).find("Stopping menu sound\n"), std::string::npos);

  ASSERT_TRUE(keysThen("keydown ctrl sleep 0.3 keyup ctrl", "pew pew!\n")) << game_->out();
  EXPECT_TRUE(game_->waitForOutput("playing laser sound on source Resources/sounds/laser_rifle_test.wav\n"));
  EXPECT_TRUE(game_->waitForOutput("Laser evaporated\n", 30)) << game_->out();

  ASSERT_TRUE(keysThen("key space", "Start tongue animation\n")) << game_->out();
  EXPECT_TRUE(game_->waitForOutput("playing tongue licking sound on source Resources/sounds/tongue/", 10));
}

TEST_F(Play, MenuAndGameShowTheSceneAndTheHud) {
  // A few frames after the loop began, the menu is on screen.
  ASSERT_TRUE(game_->waitForOutput("Starting menu sound\n"));
  const plinktest::Screenshot menu = screenshot("menu");
  ASSERT_FALSE(menu.empty());
  EXPECT_EQ(menu.width(), 320);
  EXPECT_EQ(menu.height(), 240);
  EXPECT_GT(menu.distinctColours(), 500u) << "a blank or flat window";
  // The menu shows its own scores, not the in-game display.
  EXPECT_EQ(menu.count(0.0, 0.0, 0.25, 0.125, lifeIconBlue), 0) << "life icons in the menu";
  EXPECT_EQ(menu.count(0.09, 0.24, 0.22, 0.27, laserBarRed), 0) << "the laser gauge in the menu";
  // "start game" highlighted in the middle, "quit" in grey below it.
  EXPECT_GT(menu.count(0.35, 0.46, 0.65, 0.54, highlightBlue), 30);
  EXPECT_GT(menu.count(0.4, 0.66, 0.6, 0.74, menuGrey), 30);

  startGame();
  ASSERT_TRUE(game_->waitForOutput("Stopping menu sound\n", 30, game_->out().find("Printing level 1:")));
  // The frame that starts the game may still be on its way to the screen.
  plinktest::Screenshot play = screenshot("play");
  for (int attempt = 0; attempt < 20 && play.count(0.35, 0.46, 0.65, 0.54, highlightBlue) > 0; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    play = screenshot("play");
  }
  ASSERT_FALSE(play.empty());
  EXPECT_GT(play.distinctColours(), 500u) << "a blank or flat window";
  expectHudInItsCorner(play);
  EXPECT_EQ(play.count(0.35, 0.46, 0.65, 0.54, highlightBlue), 0) << "the menu still shows";
}

TEST_F(Play, LosingGamesBringsBackTheMenuMusic) {
  // Two games in a row: each loss prints its lives, one "You lost." and
  // starts the menu music again; the second game starts a fresh level.
  for (int game = 0; game < 2; ++game) {
    SCOPED_TRACE(game);
    const size_t started = game_->out().size();
    startGame();
    const size_t lost = crashUntilLost();
    ASSERT_NE(lost, std::string::npos) << game_->out().substr(started);
    const std::string played = game_->out().substr(started, lost - started);
    const size_t two = played.find("remaining lives 2/3\n");
    const size_t one = played.find("remaining lives 1/3\n");
    EXPECT_NE(two, std::string::npos) << played;
    EXPECT_NE(one, std::string::npos) << played;
    EXPECT_LT(two, one);
    EXPECT_NE(played.find("remaining lives 0/3\n", one), std::string::npos) << played;
    EXPECT_TRUE(game_->waitForOutput("Starting menu sound\n", 10, lost)) << game_->out().substr(lost);
  }
  EXPECT_EQ(plinktest::occurrences(game_->out(), "You lost."), 2u);
}

// The lines of play from the first level of the game lost first to its
// loss, without the loop's one-time notice (it comes after a number of
// frames, not of steps).
std::string playedLines(const std::string& output) {
  const size_t lost = output.find("You lost.\n");
  const size_t start = output.rfind("Printing level 1:", lost);
  if (lost == std::string::npos || start == std::string::npos) {
    return "";
  }
  std::string lines = output.substr(start, lost + 10 - start);
  const std::string notice = "Please stop warnings! ffs!\n";
  if (const size_t at = lines.find(notice); at != std::string::npos) {
    lines.erase(at, notice.size());
  }
  return lines;
}

TEST_F(Play, ALostGameIsKeptAndPlaysBackTheSameInAnotherWindow) {
  const size_t started = game_->out().size();
  startGame();
  ASSERT_NE(crashUntilLost(), std::string::npos) << game_->out().substr(started);
  const std::string played = playedLines(game_->out().substr(started));
  ASSERT_NE(played, "");

  // The newest replay in the run directory's folder is this game's.
  std::string newest;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(PLINK_RUN_DIR) + "/replays")) {
    if (entry.path().extension() == ".plreplay" && entry.path().string() > newest) {
      newest = entry.path().string();
    }
  }
  ASSERT_NE(newest, "");
  plinktest::GameProcess replay(PLINK_EXECUTABLE, {"--replay", newest, "640", "480", "0"}, PLINK_RUN_DIR,
                                kQuietAudio);
  EXPECT_EQ(replay.waitForExit(180), 0) << replay.err();
  EXPECT_EQ(playedLines(replay.out()), played);
  EXPECT_NE(replay.out().find("Replay finished: score "), std::string::npos) << replay.out();
}

TEST_F(Play, QuitEntryEndsWithStatusZero) {
  ASSERT_TRUE(keysThen("key --delay 1000 Up Return", "Handling menu entry 1\n")) << game_->out();
  const int status = game_->waitForExit(30);
  EXPECT_EQ(status, 0) << game_->err();
  EXPECT_FALSE(plinktest::hasSanitizerReport(game_->err())) << game_->err();
  game_.reset();
}

TEST_F(PlayWithHighscoreFile, AGameLostAndQuitThroughTheMenuIsRecordedOnce) {
  startGame();
  const size_t lost = crashUntilLost();
  ASSERT_NE(lost, std::string::npos) << game_->out();
  ASSERT_TRUE(game_->waitForOutput("Starting menu sound\n", 10, lost)) << game_->out().substr(lost);
  ASSERT_TRUE(keysThen("key --delay 1000 Up Return", "Handling menu entry 1\n")) << game_->out();
  EXPECT_EQ(game_->waitForExit(30), 0) << game_->err();
  EXPECT_EQ(plinktest::occurrences(game_->out(), "You lost."), 1u) << game_->out().substr(lost);
  const std::vector<std::string> records = highscoreLines();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].rfind("score ", 0), 0u) << records[0];
  game_.reset();
}

class PlayWithEarlierRecords : public PlayWithHighscoreFile {
 protected:
  void SetUp() override {
    // The best lies far above what a game crashed on purpose reaches.
    SetUpWithRecords(
        "score 120.50 highscore 120.50\nnot a record\nscore 50000.00 highscore 50000.00\nscore 3.00 highscore "
        "50000.00\n");
  }
};

TEST_F(PlayWithEarlierRecords, TheBestRecordedScoreIsTheHighscoreOfTheNextLostGame) {
  const size_t linesBefore = highscoreLines().size();
  startGame();
  const size_t lost = crashUntilLost();
  ASSERT_NE(lost, std::string::npos) << game_->out();
  ASSERT_TRUE(game_->waitForOutput("Starting menu sound\n", 10, lost)) << game_->out().substr(lost);
  const std::vector<std::string> records = highscoreLines();
  ASSERT_EQ(records.size(), linesBefore + 1);
  const std::string suffix = " highscore 50000.00";
  ASSERT_GE(records.back().size(), suffix.size()) << records.back();
  EXPECT_EQ(records.back().substr(records.back().size() - suffix.size()), suffix) << records.back();
}
