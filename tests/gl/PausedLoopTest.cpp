// A paused game runs no steps: the ship, the score and the laser's cooldown
// stand still however long the frames take, and play goes on from there.
// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on
#include <gtest/gtest.h>

#include <string>

#include "AppWorld.h"
#include "CaptureStdout.h"
#include "TestWorld.h"
#include "game/GameState.h"
#include "game/Pause.h"
#include "input/InputController.h"
#include "input/PlayerCommands.h"

namespace app = plinkastrovenor::app;
namespace input = plinkastrovenor::input;
namespace core = plinkastrovenor::core;
namespace game = plinkastrovenor::game;
using plinktest::appWorld;

TEST(PausedLoop, NoStepRunsWhilePausedAndPlayGoesOnAfter) {
  ASSERT_TRUE(plinktest::TestWorld::resourcesAvailable()) << "no generated Resources/ in the run directory: the asset generator did not make them";
  plinktest::TestWorld world(5489u);
  appWorld().gameState->inMenu = false;
  world.frame(1.0f / 60.0f);
  {
    plinktest::CaptureStream out;
    ASSERT_TRUE(game::pauseGame(*appWorld().gameState, *appWorld().services));
  }
  const float z = world.world->playerRoot->getPosition().z;
  const double score = appWorld().gameState->score;
  appWorld().gameState->laserCooldown = 0.3f;
  // The laser held and the tongue pressed while paused: neither acts, then
  // or later.
  world.heldKeys = {GLFW_KEY_LEFT_CONTROL};
  std::string printed;
  for (int frame = 0; frame < 30; ++frame) {
    appWorld().playerCommands->pressed(input::Action::kTongue);
    printed += world.frame(0.5f);
  }
  EXPECT_EQ(world.world->playerRoot->getPosition().z, z);
  EXPECT_EQ(appWorld().gameState->score, score);
  EXPECT_FLOAT_EQ(appWorld().gameState->laserCooldown, 0.3f);
  EXPECT_EQ(printed.find("pew pew!"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Start tongue animation"), std::string::npos) << printed;

  world.heldKeys = {};
  {
    plinktest::CaptureStream out;
    ASSERT_TRUE(game::resumeGame(*appWorld().gameState, *appWorld().services));
  }
  printed = world.frame(1.0f / 60.0f);
  // No waiting time is caught up: one frame's step, not fifteen seconds.
  EXPECT_LT(world.world->playerRoot->getPosition().z, z);
  EXPECT_GT(world.world->playerRoot->getPosition().z, z - 1.0f);
  EXPECT_EQ(printed.find("Start tongue animation"), std::string::npos) << printed;
}
