// Keys bound in the settings file steer the ship through the same poll the
// game gives its controls.
// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AppWorld.h"
#include "TestWorld.h"
#include "app/PlayerKeys.h"
#include "app/Settings.h"
#include "app/Window.h"
#include "game/GameState.h"
#include "input/PlayerCommands.h"

namespace app = plinkastrovenor::app;
using plinktest::appWorld;

// Feeds one settings line through the parser and flies a new world for each case, with the parsed
// bindings wrapped around a key poll that reads the test's held keys. The ship's sideways position
// after the run shows which keys steer. Right moves from D to L, while both default keys for left
// stay bound.
TEST(KeyBindingFlight, BoundKeysSteerAndTheDefaultsKeepWorkingBesideThem) {
  ASSERT_TRUE(plinktest::TestWorld::resourcesAvailable()) << "no generated Resources/ in the run directory: the asset generator did not make them";
  app::Settings settings;
  std::ostringstream warnings;
  app::readSettingsText("key.steer-right = L\n", "test.conf", settings, warnings);
  ASSERT_EQ(warnings.str(), "");
  struct Case {
    std::string name;
    std::set<int> held;
    int sideways;  // expected sign of the player's x after half a second
  };
  const std::vector<Case> cases = {
      {"the bound key", {GLFW_KEY_L}, 1},
      {"the key it replaced", {GLFW_KEY_D}, 0},
      {"the left arrow, bound by default", {GLFW_KEY_LEFT}, -1},
      {"A, bound by default", {GLFW_KEY_A}, -1},
      {"nothing", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plinktest::TestWorld world(5489u);
    // The poll looks up heldKeys at each call, so keys set after this line still count. The
    // gamepad source returns an empty list, leaving the keys as the only input.
    appWorld().playerCommands = std::make_unique<plinkastrovenor::input::PlayerCommands>(
        app::boundKeyPoll(settings.keys, [&world](int key) { return world.heldKeys.count(key) > 0; }),
        [] { return std::vector<plinkastrovenor::input::GamepadState>{}; });
    appWorld().gameState->inMenu = false;
    world.heldKeys = c.held;
    for (int frame = 0; frame < 30; ++frame) {
      world.frame(1.0f / 60.0f);
    }
    const float x = world.world->playerRoot->getPosition().x;
    // Reduces x to its sign with a dead band: 1.2 gives 1 - 0 = 1, -1.2 gives 0 - 1 = -1, and
    // 0.005 gives 0.
    EXPECT_EQ((x > 0.01f) - (x < -0.01f), c.sideways) << x;
  }
}
