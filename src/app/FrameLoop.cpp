// One pass reads like the list: timing, input, the steps due (each: rules,
// controls, world, collisions, rules again), render, swap.
#include "app/FrameLoop.h"

// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on

#include <algorithm>
#include <iomanip>
#include <iostream>

#include <glm/glm.hpp>

#include "app/AppState.h"
#include "app/GameRules.h"
#include "app/RenderFrame.h"
#include "app/Resources.h"
#include "app/Window.h"
#include "core/MenuKey.h"
#include "game/Rules.h"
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
  printFrameTime(frameTime);
  readInput();
  if (observer_ != nullptr) {
    observer_->frameStarting(frameTime);
  }
  advance(frameTime);

  // The flash and the banner run on real time, also behind the menu.
  gameState->feedback.update(frameTime);
  glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  renderFrame(gameState->boost, blendedPlayerPose());

  glfwSwapBuffers(window);
  return !glfwWindowShouldClose(window);
}

// Keys and gamepads are read once a frame; what they hold stands for every
// step of the frame, and a single press acts in its first step.
void FrameLoop::readInput() {
  glfwPollEvents();
  inputController->readGamepads();
}

void FrameLoop::advance(float frameTime) {
  // A paused game stands still: no time reaches the world, so it goes on
  // where it was left, and presses made while it waits do not act then.
  if (gameState->paused) {
    inputController->pendingMenuKey = core::kMenuKeyNone;
    return;
  }
  // A game left from the pause ends here, between two of its steps.
  if (inPlay_ && gameState->inMenu) {
    inPlay_ = false;
    if (observer_ != nullptr) {
      observer_->gameLeft();
    }
  }
  steps_.add(static_cast<double>(frameTime));
  while (steps_.stepDue()) {
    poseBeforeStep_ = gameWorld->playerRoot->modelMatrix;
    if (observer_ != nullptr && gameState->startRequested) {
      observer_->gameStarting();
    }
    // A new game is shown before any time passes in it: the player sees
    // the rocks of its first slices before the ship moves.
    if (applyNewGameRule()) {
      // Starting it takes up the step.
      steps_.consumeStep();
      ++stepsRun_;
      poseBeforeStep_ = gameWorld->playerRoot->modelMatrix;
      return;
    }
    const StepEnd end = runStep();
    steps_.consumeStep();
    ++stepsRun_;
    inPlay_ = !gameState->inMenu;
    if (end == StepEnd::kDrawNow) {
      // Nothing is blended across a new level or into the menu.
      poseBeforeStep_ = gameWorld->playerRoot->modelMatrix;
      return;
    }
  }
}

// One step of 1/60 s: rules, flight and actions, the world's updates,
// culling, collisions, then the level and game-over rules.
FrameLoop::StepEnd FrameLoop::runStep() {
  game::GameState& state = *gameState;
  if (observer_ != nullptr && !state.inMenu) {
    observer_->stepStarting();
    // A replay that has run out ends the run before this step.
    if (state.quitRequested) {
      return StepEnd::kDrawNow;
    }
  }
  // The world stands still behind the menu; the menu keys still act.
  const float dt = state.inMenu ? 0.0f : static_cast<float>(kStepSeconds);
  game::applyScoreRule(state, dt);
  state.runLifeGraceDown(dt);
  scene::PlayerGroup player(*gameWorld);
  inputController->updateFlight(dt, player);
  inputController->updateActions(dt, player);

  updateWorld(dt);
  if (processResources().renderSettings.viewFrustumCulling) {
    gameWorld->removePassedObjects();
  }
  collisionDispatch->detectCollisions(*collisionWorld, *gameState, gameWorld->fastMovers());
  gameWorld->placeTrailingCollisions();
  const bool levelBegan = checkLevelCompletion(gameWorld->playerRoot->getPosition());
  const bool gameEnded = game::checkGameOver(state);
  if (gameEnded && observer_ != nullptr) {
    observer_->gameLost();
  }
  // The menu's start entry leaves the menu and asks for a new game; it
  // begins in this same step, so that no frame shows the old level
  // without its menu and the level counter already set back.
  bool gameBegan = false;
  if (state.startRequested) {
    if (observer_ != nullptr) {
      observer_->gameStarting();
    }
    gameBegan = applyNewGameRule();
  }
  // A new level is shown before any time passes in it, like a new game.
  return levelBegan || gameEnded || gameBegan || state.quitRequested ? StepEnd::kDrawNow : StepEnd::kGoOn;
}

glm::mat4 FrameLoop::blendedPlayerPose() const {
  // The root only ever moves (it never turns), so its translation is all
  // there is to blend.
  glm::mat4 pose = gameWorld->playerRoot->modelMatrix;
  pose[3] = glm::mix(poseBeforeStep_[3], pose[3], steps_.blend());
  return pose;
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
  core::FrameTimeReport& report = processResources().frameTimes;
  report.untilNextLine = std::max(report.untilNextLine - dt, 0.0f);
  if (!report.printing || report.untilNextLine != 0.0f) {
    return;
  }
  report.untilNextLine = kFrameTimeLineInterval;
  const float milliseconds = dt * 1000.0f;
  const float framesPerSecond = 1.0f / dt;
  // The fixed two-decimal format deliberately stays set on standard output.
  std::cout << std::fixed << std::setprecision(2) << "Frametime: " << milliseconds << "ms.   "
            << framesPerSecond << "fps" << std::endl;
}

}  // namespace plinkastrovenor::app
