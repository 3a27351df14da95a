// One pass reads like the list: timing, rules, input, world, collisions,
// rules again, render, swap.
#include "app/FrameLoop.h"

// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on

#include <algorithm>
#include <iomanip>
#include <iostream>

#include "app/AppState.h"
#include "app/GameRules.h"
#include "app/RenderFrame.h"
#include "app/Resources.h"
#include "app/Window.h"
#include "core/Toggles.h"
#include "input/InputController.h"
#include "scene/PlayerGroup.h"

namespace plinkastrovenor::app {

namespace {
constexpr float kFrameTimeLineInterval = 2.0f;
constexpr int32_t kWarningPatience = 25;
// How long a minimised window sleeps between looks at its events.
constexpr double kMinimisedWait = 0.1;
}  // namespace

FrameLoop::FrameLoop(Clock clock, SizeSource size) : clock_(std::move(clock)), size_(std::move(size)) {}

void FrameLoop::run() {
  if (glfwWindowShouldClose(window)) {
    return;
  }
  while (runPass()) {
  }
}

bool FrameLoop::runPass() {
  if (gameState->quitRequested) {
    return false;
  }
  const FramebufferSize size = size_();
  if (!hasArea(size)) {
    waitWhileMinimised();
    return !glfwWindowShouldClose(window);
  }
  followFramebufferSize(size);
  showWarningNotice();
  const float frameTime = clock_.takeFrameTime();
  float dt = frameTime;
  printFrameTime(dt);
  if (gameState->inMenu) {
    // The world stands still behind the menu; the clock keeps running.
    dt = 0.0f;
  }
  applyNewGameRule();
  applyScoreRule(dt);
  glfwPollEvents();
  inputController->readGamepads();
  scene::PlayerGroup player(*gameWorld);
  inputController->updateFlight(dt, player);
  inputController->updateActions(dt, player);

  glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  updateWorld(dt);
  if (core::viewFrustumCulling) {
    gameWorld->removePassedObjects();
  }
  collisionDispatch.detectCollisions(*collisionWorld, *gameState, gameWorld->fastMovers());
  checkLevelCompletion(gameWorld->playerRoot->getPosition());
  checkGameOver();
  // The flash and the banner run on real time, also behind the menu.
  hud->update(frameTime);
  renderFrame(input::boost);

  glfwSwapBuffers(window);
  return !glfwWindowShouldClose(window);
}

// Nothing is drawn into a window without area, and the game stands still:
// the time spent minimised never reaches the world, so a restored window
// goes on where it was left. Events are still handled (Escape, closing).
void FrameLoop::waitWhileMinimised() {
  glfwWaitEventsTimeout(kMinimisedWait);
  clock_.takeFrameTime();
}

void FrameLoop::updateWorld(float dt) {
  mainCamera->update(dt);
  gameWorld->levelRoot->update(dt);
  gameWorld->playerRoot->update(dt);
}

void FrameLoop::showWarningNotice() {
  if (warningShown_) {
    return;
  }
  if (warningCounter_++ > kWarningPatience) {
    std::cout << "Please stop warnings! " << "ffs!" << std::endl;
    warningShown_ = true;
  }
}

void FrameLoop::printFrameTime(float dt) {
  core::frameTimeTimer = std::max(core::frameTimeTimer - dt, 0.0f);
  if (!core::printFrameTimes || core::frameTimeTimer != 0.0f) {
    return;
  }
  core::frameTimeTimer = kFrameTimeLineInterval;
  const float milliseconds = dt * 1000.0f;
  const float framesPerSecond = 1.0f / dt;
  // The fixed two-decimal format deliberately stays set on standard output.
  std::cout << std::fixed << std::setprecision(2) << "Frametime: " << milliseconds << "ms.   "
            << framesPerSecond << "fps" << std::endl;
}

}  // namespace plinkastrovenor::app
