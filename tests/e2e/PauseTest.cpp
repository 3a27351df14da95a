// Pausing the real game: P, a window that loses the focus, and Escape's
// three steps from play to pause to menu to quitting.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "GameProcess.h"

namespace {

const std::map<std::string, std::string> kQuietAudio = {{"SDL_AUDIODRIVER", "dummy"}};

// A game at 320x240 from a run directory of its own with an empty highscore
// file, already in play.
class Pause : public testing::Test {
 protected:
  void SetUp() override {
    directory_ = plinktest::copyRunDirectory("pause");
    std::ofstream(directory_ + "/highscore.txt").close();
    game_ = std::make_unique<plinktest::GameProcess>(directory_ + "/plinkastrovenor",
                                                     std::vector<std::string>{"320", "240", "0"}, directory_,
                                                     kQuietAudio);
    ASSERT_TRUE(game_->waitForOutput("Please stop warnings! ffs!\n", 60)) << game_->err();
    ASSERT_TRUE(keysThen("key Return", "Printing level 1:")) << game_->out();
  }
  void TearDown() override {
    if (game_) {
      game_->xdotool("keyup ctrl");
      EXPECT_EQ(game_->quitWithEscape(30), 0) << game_->err();
      EXPECT_FALSE(plinktest::hasSanitizerReport(game_->err())) << game_->err();
    }
    std::filesystem::remove_all(directory_);
  }
  bool keysThen(const std::string& keys, const std::string& expected, double seconds = 30) {
    const size_t from = game_->out().size();
    return game_->xdotool(keys) && game_->waitForOutput(expected, seconds, from);
  }
  std::string highscoreFile() const {
    std::ifstream file(directory_ + "/highscore.txt");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  std::string directory_;
  std::unique_ptr<plinktest::GameProcess> game_;
};

}  // namespace

TEST_F(Pause, PStopsTheWorldUntilPressedAgain) {
  ASSERT_TRUE(keysThen("key p", "Game paused\n")) << game_->out();
  // Twenty seconds of a paused game with the laser key held: the ship flies
  // into nothing and fires nothing.
  const size_t paused = game_->out().size();
  ASSERT_TRUE(game_->xdotool("keydown ctrl"));
  std::this_thread::sleep_for(std::chrono::seconds(20));
  ASSERT_TRUE(game_->xdotool("keyup ctrl"));
  const std::string whilePaused = game_->out().substr(paused);
  EXPECT_EQ(whilePaused.find("Collision"), std::string::npos) << whilePaused;
  EXPECT_EQ(whilePaused.find("pew pew!"), std::string::npos) << whilePaused;
  EXPECT_EQ(whilePaused.find("You lost."), std::string::npos) << whilePaused;

  ASSERT_TRUE(keysThen("key p", "Game resumed\n")) << game_->out().substr(paused);
  // Play goes on: the laser fires again.
  EXPECT_TRUE(keysThen("keydown ctrl", "pew pew!\n")) << game_->out().substr(paused);
  game_->xdotool("keyup ctrl");
}

TEST_F(Pause, TheGamePausesWhenItsWindowLosesTheFocus) {
  // The focus goes to the root window, as when the player clicks elsewhere.
  ASSERT_TRUE(keysThen("windowfocus $(xwininfo -root | awk '/Window id/ {print $4}')",
                       "Game paused: the window lost the focus\n"))
      << game_->out();
  // Back in the window it stays paused until the player goes on.
  const size_t back = game_->out().size();
  ASSERT_TRUE(game_->xdotool("mousemove 1 1"));
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_EQ(game_->out().find("Game resumed", back), std::string::npos) << game_->out().substr(back);
  EXPECT_TRUE(keysThen("key Pause", "Game resumed\n")) << game_->out().substr(back);
}

TEST_F(Pause, EscapePausesThenLeavesForTheMenuThenQuits) {
  ASSERT_TRUE(keysThen("key Escape", "Game paused\n")) << game_->out();
  const size_t paused = game_->out().size();
  ASSERT_TRUE(keysThen("key Escape", "Game left for the menu\n")) << game_->out().substr(paused);
  EXPECT_TRUE(game_->waitForOutput("Starting menu sound\n", 10, paused)) << game_->out().substr(paused);
  // In the menu P does nothing; Escape quits.
  const size_t menu = game_->out().size();
  ASSERT_TRUE(game_->xdotool("key p"));
  ASSERT_TRUE(game_->xdotool("key Escape"));
  EXPECT_EQ(game_->waitForExit(30), 0) << game_->err();
  EXPECT_EQ(game_->out().find("Game paused", menu), std::string::npos) << game_->out().substr(menu);
  // The unfinished game is no lost game: nothing is recorded.
  EXPECT_EQ(game_->out().find("You lost."), std::string::npos);
  EXPECT_EQ(highscoreFile(), "");
  EXPECT_FALSE(plinktest::hasSanitizerReport(game_->err())) << game_->err();
  game_.reset();
}
