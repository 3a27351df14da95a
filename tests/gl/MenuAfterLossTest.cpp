// The menu after a lost game does not trap the player: it comes up on
// START GAME and lets the presses of the last moments of play pass for a
// second, so a steering press and an Enter do not quit the game; after
// that QUIT quits as ever.
#include <gtest/gtest.h>

#include <string>

#include "AppWorld.h"
#include "TestWorld.h"
#include "game/GameState.h"
#include "input/Action.h"

namespace game = plinkastrovenor::game;
using plinktest::appWorld;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr uint32_t kSeed = 5489;

// Frames of play or menu for the given seconds; what they printed.
std::string framesFor(plinktest::TestWorld& world, float seconds) {
  std::string out;
  for (float passed = 0.0f; passed < seconds - 0.5f * kFrame; passed += kFrame) {
    out += world.frame(kFrame);
  }
  return out;
}

// A menu press, taken by the next frame.
void press(plinktest::TestWorld& world, plinkastrovenor::input::Action action) {
  world.press(action);
  world.frame(kFrame);
}

}  // namespace

TEST(MenuAfterLoss, PressesRightAfterALostGameDoNothingThenQuitQuits) {
  plinktest::TestWorld world(kSeed);
  game::GameState& state = *world.state;
  state.startRequested = true;
  world.frame(kFrame);
  ASSERT_FALSE(state.inMenu);
  framesFor(world, 0.5f);
  state.lives = 0;
  ASSERT_NE(world.frame(kFrame).find("You lost.\n"), std::string::npos);
  ASSERT_TRUE(state.inMenu);
  EXPECT_EQ(state.menuSelection, 0) << "the menu comes up on START GAME";

  // Down and Enter 0.3 s after the loss, as a player still steering would.
  framesFor(world, 0.3f);
  press(world, plinkastrovenor::input::Action::kMenuDown);
  press(world, plinkastrovenor::input::Action::kMenuChoose);
  EXPECT_EQ(state.menuSelection, 0);
  EXPECT_TRUE(state.inMenu);
  EXPECT_FALSE(state.quitRequested);
  EXPECT_FALSE(state.startRequested);
  EXPECT_TRUE(world.loop().runPass()) << "still running";

  // A second after the loss the menu is the player's again.
  framesFor(world, 0.7f);
  press(world, plinkastrovenor::input::Action::kMenuUp);
  EXPECT_EQ(state.menuSelection, 1);
  press(world, plinkastrovenor::input::Action::kMenuChoose);
  EXPECT_TRUE(state.quitRequested);
  EXPECT_FALSE(world.loop().runPass()) << "QUIT quits";
}

// A kept game lost behind the menu is no loss of the player's: the menu
// keeps the player's selection and takes presses at once.
TEST(MenuAfterLoss, ADemoLostBehindTheMenuLeavesTheMenuAlone) {
  plinktest::TestWorld world(kSeed);
  game::GameState& state = *world.state;
  state.playback = game::Playback::kDemo;
  state.startRequested = true;
  world.frame(kFrame);
  state.menuSelection = 1;
  state.lives = 0;
  ASSERT_NE(world.frame(kFrame).find("You lost.\n"), std::string::npos);
  EXPECT_EQ(state.menuSelection, 1);
  EXPECT_EQ(state.menuLockLeft, 0.0f);
  state.playback = game::Playback::kNone;
}
