// A whole run in process, from start-up to shut-down: a new game, several
// completed levels, a lost game, another new game, then the release of every
// resource. The sanitizer build runs it to prove that level changes and
// shut-down neither leak nor touch released objects.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <string>

#include "AppWorld.h"
#include "CaptureStdout.h"
#include "GlTestFiles.h"
#include "WholeGameStart.h"
#include "app/FrameLoop.h"
#include "app/Resources.h"
#include "app/Window.h"
#include "game/GameState.h"
#include "game/Level.h"
#include "scene/GameWorld.h"

namespace app = plinkastrovenor::app;
namespace core = plinkastrovenor::core;
namespace game = plinkastrovenor::game;
using plinktest::appWorld;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kCompletedLevels = 3;

// Runs passes of the loop and returns what they printed.
std::string passes(app::FrameLoop& loop, int count) {
  plinktest::CaptureStream out;
  for (int pass = 0; pass < count; ++pass) {
    loop.runPass();
  }
  return out.text();
}

// Puts the player just past the end of the current level.
void flyPastTheEnd() {
  const float end = (static_cast<float>(appWorld().currentLevel->length) + 2.0f) * 4.0f + 1.0f;
  appWorld().gameWorld->playerRoot->modelMatrix = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -end));
}

}  // namespace

TEST(LevelRun, LevelChangesAGameOverAndShutDown) {
  plinktest::ScopedWorkingDirectory runDirectory(PLINK_RUN_DIR);
  plinktest::resetRenderSettings();
  plinktest::startWholeGame();
  double now = 0.0;
  app::FrameLoop loop(appWorld(), [&now] { return now += kFrame; });

  appWorld().gameState->startRequested = true;
  EXPECT_EQ(passes(loop, 2).rfind("Printing level 1:", 0), 0u);
  for (int level = 1; level <= kCompletedLevels; ++level) {
    SCOPED_TRACE(level);
    flyPastTheEnd();
    const std::string out = passes(loop, 3);
    const std::string next = "Level " + std::to_string(level) + " complete!\nPrinting level " +
                             std::to_string(level + 1) + ":";
    EXPECT_EQ(out.rfind(next, 0), 0u) << out.substr(0, 200);
    EXPECT_EQ(appWorld().currentLevel->number, level + 1);
  }

  appWorld().gameState->lives = 0;
  EXPECT_EQ(passes(loop, 2).rfind("You lost.\n", 0), 0u);
  EXPECT_TRUE(appWorld().gameState->inMenu);
  appWorld().gameState->startRequested = true;
  EXPECT_EQ(passes(loop, 2).rfind("Printing level 1:", 0), 0u);
  EXPECT_FALSE(appWorld().gameState->inMenu);

  appWorld().releaseGame();
  EXPECT_EQ(appWorld().gameWorld, nullptr);
  EXPECT_EQ(appWorld().collisionWorld, nullptr);
  EXPECT_EQ(appWorld().tongueModel, nullptr);
  EXPECT_EQ(appWorld().gameState, nullptr);
  plinktest::resetRenderSettings();
  glfwSetWindowShouldClose(appWorld().window.handle, GLFW_FALSE);
}
