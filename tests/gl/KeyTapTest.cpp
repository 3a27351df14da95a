// Every press counts, however slow the frames: presses reach the game
// through the window's key handler, as GLFW hands them over, and a frame of
// a third of a second (a machine without a GPU at a large window) loses
// none of them.
// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppWorld.h"
#include "TestWorld.h"
#include "app/PlayerKeys.h"
#include "game/GameState.h"
#include "scene/GameWorld.h"

namespace app = plinkastrovenor::app;
using plinktest::appWorld;

namespace {

constexpr float kSlowFrame = 0.33f;

int occurrences(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

// A game in play on a level with nothing in the ship's way for a while,
// with the window's key handler in front of it.
class KeyTaps : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plinktest::TestWorld::resourcesAvailable()) << "no generated Resources/ in the run directory";
    world_ = std::make_unique<plinktest::TestWorld>(5489u);
    keys_ = std::make_unique<app::PlayerKeys>(appWorld());
    appWorld().gameState->inMenu = false;
    appWorld().gameState->laserCooldown = 0.0f;
  }
  void TearDown() override {
    keys_.reset();
    world_.reset();
  }

  // Key events as GLFW delivers them while the frame's events are polled.
  void tap(const std::vector<int>& keys) {
    for (const int key : keys) {
      keys_->onKey(appWorld().window.handle, key, 0, GLFW_PRESS, 0);
    }
    for (const int key : keys) {
      keys_->onKey(appWorld().window.handle, key, 0, GLFW_RELEASE, 0);
    }
  }

  std::unique_ptr<plinktest::TestWorld> world_;
  std::unique_ptr<app::PlayerKeys> keys_;
};

}  // namespace

TEST_F(KeyTaps, FireTappedInsideOneSlowFrameFiresOnce) {
  tap({GLFW_KEY_LEFT_CONTROL});
  const std::string printed = world_->frame(kSlowFrame);
  EXPECT_EQ(occurrences(printed, "pew pew!\n"), 1) << printed;
}

TEST_F(KeyTaps, TwoTapsInOneFrameFireAsTheCooldownAllows) {
  // Both taps fall before the frame's first step: one shot, and the
  // cooldown of half a second lets no second one follow within the frame.
  tap({GLFW_KEY_LEFT_CONTROL});
  tap({GLFW_KEY_LEFT_CONTROL});
  std::string printed = world_->frame(kSlowFrame);
  EXPECT_EQ(occurrences(printed, "pew pew!\n"), 1) << printed;
  // A tap while the laser cools down does not wait for it.
  tap({GLFW_KEY_LEFT_CONTROL});
  printed = world_->frame(kSlowFrame);
  EXPECT_EQ(occurrences(printed, "pew pew!\n"), 0) << printed;
  // Once it has cooled, the next tap fires again.
  tap({GLFW_KEY_LEFT_CONTROL});
  printed = world_->frame(kSlowFrame);
  EXPECT_EQ(occurrences(printed, "pew pew!\n"), 1) << printed;
}

TEST_F(KeyTaps, TheTongueAndAnArrowInOneFrameBothAct) {
  const float heightBefore = appWorld().gameWorld->playerRoot->getPosition().y;
  tap({GLFW_KEY_SPACE, GLFW_KEY_UP});
  const std::string printed = world_->frame(kSlowFrame);
  EXPECT_EQ(occurrences(printed, "Start tongue animation\n"), 1) << printed;
  // The arrow was let go within the frame: it steered for the first step.
  EXPECT_GT(appWorld().gameWorld->playerRoot->getPosition().y, heightBefore);
}

TEST_F(KeyTaps, MenuPressesInOneFrameActInTheirOrder) {
  appWorld().gameState->inMenu = true;
  appWorld().gameState->menuSelection = 0;
  // Down moves to QUIT, Up back to START GAME, and Enter chooses that.
  tap({GLFW_KEY_DOWN, GLFW_KEY_UP, GLFW_KEY_ENTER});
  const std::string printed = world_->frame(kSlowFrame);
  EXPECT_NE(printed.find("Handling menu entry 0"), std::string::npos) << printed;
  EXPECT_FALSE(appWorld().gameState->quitRequested);
  EXPECT_FALSE(appWorld().gameState->inMenu);
}
