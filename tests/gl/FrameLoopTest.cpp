// Passes of the frame loop driven by a scripted clock.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>

#include "AppWorld.h"
#include "CaptureStdout.h"
#include "WholeGameStart.h"
#include "app/FrameLoop.h"
#include "app/Resources.h"
#include "app/Window.h"
#include "core/MenuKey.h"
#include "game/GameState.h"
#include "input/InputController.h"

namespace app = plinkastrovenor::app;
namespace core = plinkastrovenor::core;
namespace game = plinkastrovenor::game;
using plinktest::appWorld;

namespace {

// The whole run's resources, loaded once for the suite as the game does.
class FrameLoop : public plinktest::WholeGameSuite {
 protected:
  void SetUp() override {
    plinktest::resetRenderSettings();
    game::GameState& state = *appWorld().gameState;
    state.inMenu = true;
    state.startRequested = false;
    state.quitRequested = false;
    state.gameLost = false;
    state.menuSelection = 0;
    state.menuLockLeft = 0.0f;
    state.lives = 3;
    state.score = 0.0;
  }
  void TearDown() override {
    plinktest::resetRenderSettings();
    glfwSetWindowShouldClose(appWorld().window.handle, GLFW_FALSE);
  }
  // A clock that advances by a fixed step at every reading.
  app::FrameLoop::Clock steppingClock(double step) {
    return [this, step] {
      now_ += step;
      return now_;
    };
  }
  double now_ = 0.0;
};

}  // namespace

TEST_F(FrameLoop, WarnsOnceOnTheTwentySeventhPass) {
  app::FrameLoop loop(appWorld(), steppingClock(app::FrameLoop::kStepSeconds));
  for (int pass = 1; pass <= 40; ++pass) {
    plinktest::CaptureStream out;
    ASSERT_TRUE(loop.runPass());
    EXPECT_EQ(out.text().find("Please stop warnings! ffs!\n") != std::string::npos, pass == 27) << pass;
  }
}

TEST_F(FrameLoop, FrameTimeLinesEveryTwoSecondsWhileSwitchedOn) {
  app::FrameLoop loop(appWorld(), steppingClock(0.5));
  appWorld().frameTimes.printing = true;
  std::string lines;
  for (int pass = 0; pass < 9; ++pass) {
    plinktest::CaptureStream out;
    loop.runPass();
    lines += out.text();
  }
  // Passes 1, 5 and 9 print: the timer is 2 s and each pass takes 0.5 s.
  EXPECT_EQ(lines,
            "Frametime: 500.00ms.   2.00fps\nFrametime: 500.00ms.   2.00fps\n"
            "Frametime: 500.00ms.   2.00fps\n");
  appWorld().frameTimes.printing = false;
  plinktest::CaptureStream out;
  loop.runPass();
  EXPECT_EQ(out.text(), "");
}

TEST_F(FrameLoop, TheMenuFreezesTheScoreButNotPlay) {
  app::FrameLoop loop(appWorld(), steppingClock(0.25));
  for (int pass = 0; pass < 4; ++pass) {
    loop.runPass();
  }
  EXPECT_EQ(appWorld().gameState->score, 0.0);
  appWorld().gameState->inMenu = false;
  for (int pass = 0; pass < 4; ++pass) {
    loop.runPass();
  }
  EXPECT_NEAR(appWorld().gameState->score, 1.0, 1e-6);
}

TEST_F(FrameLoop, StartRequestBeginsANewGame) {
  app::FrameLoop loop(appWorld(), steppingClock(app::FrameLoop::kStepSeconds));
  appWorld().gameState->startRequested = true;
  plinktest::CaptureStream out;
  loop.runPass();
  EXPECT_FALSE(appWorld().gameState->inMenu);
  EXPECT_EQ(out.text().rfind("Printing level 1:", 0), 0u);
}

TEST_F(FrameLoop, QuitEndsTheLoopBeforeTheNextPassAndEscapeAfterTheSwap) {
  int readings = 0;
  app::FrameLoop loop(appWorld(), [&readings] { return app::FrameLoop::kStepSeconds * ++readings; });
  // Every pass that gets going prints its frame time line.
  appWorld().frameTimes.printing = true;
  // Enter on the quit entry: that pass runs to its end...
  appWorld().gameState->menuSelection = 1;
  appWorld().inputController->pendingMenuKey = core::kMenuKeyEnter;
  {
    plinktest::CaptureStream out;
    EXPECT_TRUE(loop.runPass());
    EXPECT_EQ(out.text().rfind("Frametime: ", 0), 0u) << out.text();
    EXPECT_NE(out.text().find("Handling menu entry 1\n"), std::string::npos) << out.text();
  }
  // ...and the next one does nothing at all, not even read the clock.
  const int readingsBefore = readings;
  appWorld().frameTimes.untilNextLine = 0.0f;
  {
    plinktest::CaptureStream out;
    EXPECT_FALSE(loop.runPass());
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(readings, readingsBefore);
  }
  // Escape: the pass runs to the swap, then the loop ends.
  appWorld().gameState->quitRequested = false;
  appWorld().gameState->inMenu = true;
  glfwSetWindowShouldClose(appWorld().window.handle, GLFW_TRUE);
  plinktest::CaptureStream out;
  EXPECT_FALSE(loop.runPass());
  EXPECT_EQ(out.text().rfind("Frametime: ", 0), 0u) << out.text();
  EXPECT_EQ(readings, readingsBefore + 1);
}

TEST_F(FrameLoop, LosingTheLastLifeReturnsToTheMenuOnce) {
  app::FrameLoop loop(appWorld(), steppingClock(app::FrameLoop::kStepSeconds));
  appWorld().gameState->inMenu = false;
  appWorld().gameState->lives = 0;
  std::string output;
  for (int pass = 0; pass < 3; ++pass) {
    plinktest::CaptureStream out;
    loop.runPass();
    output += out.text();
  }
  EXPECT_EQ(output, "You lost.\nStopping menu sound\nStarting menu sound\n");
  EXPECT_TRUE(appWorld().gameState->inMenu);
}

TEST_F(FrameLoop, StartingAGameAfterALossIsNoSecondLoss) {
  app::FrameLoop loop(appWorld(), steppingClock(app::FrameLoop::kStepSeconds));
  appWorld().gameState->inMenu = false;
  appWorld().gameState->lives = 0;
  std::string output;
  {
    plinktest::CaptureStream out;
    loop.runPass();
    output = out.text();
  }
  ASSERT_EQ(output, "You lost.\nStopping menu sound\nStarting menu sound\n");
  // Enter on the start entry once the menu takes presses again: the
  // controls leave the menu and the new game restores the lives in the
  // same pass.
  appWorld().gameState->menuLockLeft = 0.0f;
  appWorld().inputController->pendingMenuKey = core::kMenuKeyEnter;
  plinktest::CaptureStream out;
  loop.runPass();
  EXPECT_EQ(out.text().find("You lost."), std::string::npos) << out.text();
  EXPECT_EQ(appWorld().gameState->lives, 3);
  EXPECT_FALSE(appWorld().gameState->inMenu);
}

TEST_F(FrameLoop, QuittingAfterALossIsNoSecondLoss) {
  app::FrameLoop loop(appWorld(), steppingClock(app::FrameLoop::kStepSeconds));
  appWorld().gameState->inMenu = false;
  appWorld().gameState->lives = 0;
  {
    plinktest::CaptureStream out;
    loop.runPass();
    ASSERT_EQ(out.text(), "You lost.\nStopping menu sound\nStarting menu sound\n");
  }
  // Enter on the quit entry (once the menu takes presses again) leaves the
  // menu with the lives still at 0; the pass goes on to the end and the
  // loop ends at the top of the next.
  appWorld().gameState->menuLockLeft = 0.0f;
  appWorld().gameState->menuSelection = 1;
  appWorld().inputController->pendingMenuKey = core::kMenuKeyEnter;
  plinktest::CaptureStream out;
  EXPECT_TRUE(loop.runPass());
  EXPECT_FALSE(loop.runPass());
  EXPECT_EQ(out.text().find("You lost."), std::string::npos) << out.text();
  EXPECT_EQ(out.text().rfind("Handling menu entry 1\n", 0), 0u) << out.text();
  EXPECT_TRUE(appWorld().gameState->quitRequested);
}

// The HUD shows the level being played, one less than the next to be made:
// a frame drawn out of the menu between choosing start (which sets the next
// level back to 1) and the new game would read "LEVEL 00". Whatever the
// frame rate, the pass that handles Enter already draws level 1.
TEST_F(FrameLoop, NoFrameAfterChoosingStartShowsLevelZero) {
  const struct {
    const char* name;
    double frameSeconds;
  } cases[] = {{"one step a frame", app::FrameLoop::kStepSeconds},
               {"a step and a half", 1.5 * app::FrameLoop::kStepSeconds},
               {"two steps", 2.0 * app::FrameLoop::kStepSeconds},
               {"10 fps", 0.1},
               {"half a second", 0.5},
               {"two seconds", 2.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    appWorld().gameState->nextLevelNumber = 4;  // the last game reached level 3
    app::FrameLoop loop(appWorld(), steppingClock(c.frameSeconds));
    plinktest::CaptureStream out;
    loop.runPass();  // the menu
    appWorld().inputController->pendingMenuKey = core::kMenuKeyEnter;
    for (int pass = 1; pass <= 4; ++pass) {
      loop.runPass();
      const game::GameState& state = *appWorld().gameState;
      EXPECT_TRUE(state.inMenu || state.nextLevelNumber - 1 >= 1)
          << "pass " << pass << " drew the HUD with level " << state.nextLevelNumber - 1;
    }
    EXPECT_FALSE(appWorld().gameState->inMenu);
    EXPECT_EQ(appWorld().gameState->nextLevelNumber - 1, 1);
    EXPECT_NE(out.text().find("Handling menu entry 0\n"), std::string::npos);
  }
}
