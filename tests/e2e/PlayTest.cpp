// Scripted play against the real game in an X session: keys go in through
// xdotool, the game's lines come out on standard output.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace {

const std::map<std::string, std::string> kQuietAudio = {{"SDL_AUDIODRIVER", "dummy"}};

class Play : public testing::Test {
 protected:
  void SetUp() override {
    game_ = std::make_unique<plinktest::GameProcess>(PLINK_EXECUTABLE, std::vector<std::string>{"320", "240", "0"},
                                                     PLINK_RUN_DIR, kQuietAudio);
    // The warning notice is the first flushed line after the frame loop began.
    ASSERT_TRUE(game_->waitForOutput("Please stop warnings! ffs!\n", 60)) << game_->err();
  }
  void TearDown() override {
    if (game_) {
      game_->xdotool("key Escape");
      game_->waitForExit(30);
    }
  }
  // Sends keys and waits for the text to appear after what was printed so far.
  bool keysThen(const std::string& keys, const std::string& expected, double seconds = 30) {
    const size_t from = game_->out().size();
    return game_->xdotool(keys) && game_->waitForOutput(expected, seconds, from);
  }

  std::unique_ptr<plinktest::GameProcess> game_;
};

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

TEST_F(Play, QuitEntryEndsWithStatusZero) {
  ASSERT_TRUE(keysThen("key --delay 1000 Down Return", "Handling menu entry 1\n")) << game_->out();
  const int status = game_->waitForExit(30);
  EXPECT_EQ(status, 0) << game_->err();
  game_.reset();
}
