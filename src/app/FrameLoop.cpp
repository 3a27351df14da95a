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

#include "app/GameRules.h"
#include "app/BestGamesScreen.h"
#include "app/OptionsScreen.h"
#include "app/PlayerInput.h"
#include "app/RenderFrame.h"
#include "game/GameServices.h"
#include "game/GameState.h"
#include "game/Rules.h"
#include "input/InputController.h"
#include "input/PlayerCommands.h"
#include "render/DynamicRenderScale.h"
#include "render/RenderScale.h"
#include "scene/Camera.h"
#include "scene/CollisionDispatch.h"
#include "scene/GameWorld.h"
#include "scene/PlayerGroup.h"

namespace plinkastrovenor::app {

namespace {
constexpr float kFrameTimeLineInterval = 2.0f;
constexpr int32_t kWarningPatience = 25;
// How long a minimised window sleeps between looks at its events.
constexpr double kMinimisedWait = 0.1;
}  // namespace

FrameLoop::FrameLoop(World& world, Clock clock, SizeSource size)
    : world_(world), clock_(std::move(clock)), size_(std::move(size)) {
  if (!size_) {
    size_ = [&window = world.window] { return gameWindowFramebufferSize(window); };
  }
  levelSeeds_ = [this] {
    const uint32_t offered = world_.levelSeeds();
    return observer_ != nullptr ? observer_->levelSeed(offered) : offered;
  };
}

void FrameLoop::run() {
  if (glfwWindowShouldClose(world_.window.handle)) {
    return;
  }
  while (runPass()) {
  }
  leaveGameInPlay();
}

bool FrameLoop::runPass() {
  if (world_.gameState->quitRequested) {
    return false;
  }
  if (stopSignals_ != nullptr && stopSignals_->caught() != 0) {
    return false;
  }
  const FramebufferSize size = size_();
  if (!hasArea(size)) {
    waitWhileMinimised();
    return !glfwWindowShouldClose(world_.window.handle);
  }
  followFramebufferSize(world_, size);
  showWarningNotice();
  const float frameTime = clock_.takeFrameTime();
  printFrameTime(frameTime);
  adjustRenderScale(frameTime);
  readInput();
  if (observer_ != nullptr) {
    observer_->frameStarting(frameTime);
  }
  sceneChanged_ = false;
  advance(frameTime);
  // Building a level is no part of drawing: the frame that holds it does
  // not count towards the render scale.
  if (world_.dynamicRenderScale && sceneChanged_) {
    world_.dynamicRenderScale->skipNextFrame();
  }

  // The flash and the banner run on real time, also behind the menu.
  world_.gameState->feedback.update(frameTime);
  // No clear of the window first: the frame's last full-screen pass writes
  // every pixel and clears the depth the HUD is tested against, and at a
  // large window a needless clear costs what a small scene does.
  renderFrame(world_, world_.gameState->boost, blendedPlayerPose());

  glfwSwapBuffers(world_.window.handle);
  return !glfwWindowShouldClose(world_.window.handle);
}

// Keys and gamepads are read once a frame; what they hold stands for every
// step of the frame, and the presses since the last step act in the first.
void FrameLoop::readInput() {
  glfwPollEvents();
  readPlayerInput(world_);
}

void FrameLoop::advance(float frameTime) {
  // A paused game stands still: no time reaches the world, so it goes on
  // where it was left, and presses made while it waits do not act then.
  if (world_.gameState->paused) {
    world_.playerCommands->dropPresses();
    return;
  }
  // A game left from the pause ends here, between two of its steps.
  if (inPlay_ && world_.gameState->inMenu) {
    inPlay_ = false;
    if (observer_ != nullptr) {
      observer_->gameLeft();
    }
  }
  steps_.add(static_cast<double>(frameTime));
  while (steps_.stepDue()) {
    poseBeforeStep_ = world_.gameWorld->playerRoot->modelMatrix;
    if (observer_ != nullptr && world_.gameState->startRequested) {
      observer_->gameStarting();
    }
    // A new game is shown before any time passes in it: the player sees
    // the rocks of its first slices before the ship moves.
    if (applyNewGameRule(world_, levelSeeds_)) {
      // Starting it takes up the step.
      steps_.consumeStep();
      ++stepsRun_;
      poseBeforeStep_ = world_.gameWorld->playerRoot->modelMatrix;
      sceneChanged_ = true;
      return;
    }
    const StepEnd end = runStep();
    steps_.consumeStep();
    ++stepsRun_;
    inPlay_ = !world_.gameState->inMenu;
    if (end == StepEnd::kDrawNow) {
      // Nothing is blended across a new level or into the menu.
      poseBeforeStep_ = world_.gameWorld->playerRoot->modelMatrix;
      sceneChanged_ = true;
      return;
    }
  }
}

// One step of 1/60 s: rules, flight and actions, the world's updates,
// culling, collisions, then the level and game-over rules.
FrameLoop::StepEnd FrameLoop::runStep() {
  game::GameState& state = *world_.gameState;
  scene::GameWorld& gameWorld = *world_.gameWorld;
  input::StepCommand command = world_.playerCommands->takeStep();
  if (observer_ != nullptr && !state.inMenu) {
    observer_->stepStarting(command);
    // A replay that has run out ends the run before this step.
    if (state.quitRequested) {
      return StepEnd::kDrawNow;
    }
  }
  // The world stands still behind the menu; the menu keys still act.
  const float dt = state.inMenu ? 0.0f : static_cast<float>(kStepSeconds);
  game::applyScoreRule(state, dt);
  state.runLifeGraceDown(dt);
  state.runMenuLockDown(static_cast<float>(kStepSeconds));
  // The options screen over the menu takes the menu's presses.
  if (world_.options && world_.options->isOpen() && state.inMenu) {
    for (const input::Action press : command.presses) {
      world_.options->press(press);
    }
    command.presses.clear();
  }
  // So does the table of best games.
  if (world_.bestGames && world_.bestGames->isOpen() && state.inMenu) {
    for (const input::Action press : command.presses) {
      world_.bestGames->press(press);
    }
    command.presses.clear();
  }
  scene::PlayerGroup player(gameWorld);
  game::GameServices& services = *world_.services;
  world_.inputController->updateFlight(dt, player, command);
  if (!state.inMenu) {
    services.boostChanged(state.boost);
  }
  world_.inputController->updateActions(dt, player, command);
  world_.events.apply(state, services);

  updateWorld(dt);
  if (world_.renderSettings.viewFrustumCulling) {
    gameWorld.removePassedObjects();
  }
  // The collisions only report; their rules apply once the walk is over.
  world_.collisionDispatch->detectCollisions(*world_.collisionWorld, state, gameWorld.fastMovers());
  world_.events.apply(state, services);
  gameWorld.placeTrailingCollisions();
  const bool levelBegan = checkLevelCompletion(world_, gameWorld.playerRoot->getPosition(), levelSeeds_);
  const bool gameEnded = game::checkGameOver(state, services);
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
    gameBegan = applyNewGameRule(world_, levelSeeds_);
  }
  // A new level is shown before any time passes in it, like a new game.
  return levelBegan || gameEnded || gameBegan || state.quitRequested ? StepEnd::kDrawNow : StepEnd::kGoOn;
}

// The run ends with a game in play or paused (its window closed, a stop
// signal): it ends as one left from the pause does, not lost.
void FrameLoop::leaveGameInPlay() {
  if (!inPlay_) {
    return;
  }
  inPlay_ = false;
  if (observer_ != nullptr) {
    observer_->gameLeft();
  }
}

glm::mat4 FrameLoop::blendedPlayerPose() const {
  // The root only ever moves (it never turns), so its translation is all
  // there is to blend.
  glm::mat4 pose = world_.gameWorld->playerRoot->modelMatrix;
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
  world_.mainCamera->update(dt);
  world_.gameWorld->levelRoot->update(dt);
  world_.gameWorld->playerRoot->update(dt);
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

void FrameLoop::adjustRenderScale(float frameTime) {
  render::DynamicRenderScale* const dynamic = world_.dynamicRenderScale.get();
  if (dynamic == nullptr) {
    return;
  }
  scene::GameWorld& gameWorld = *world_.gameWorld;
  // A window resized to one whose targets no longer fit at full scale (or
  // fit again) gets a ladder up to its own largest scale.
  if (dynamic->largest() != gameWorld.largestRenderScale()) {
    *dynamic = render::DynamicRenderScale(1.0f / dynamic->targetFrameSeconds(), render::kSmallestRenderScale,
                                          gameWorld.largestRenderScale());
  }
  gameWorld.setRenderScale(dynamic->addFrame(frameTime));
}

void FrameLoop::printFrameTime(float dt) {
  core::FrameTimeReport& report = world_.frameTimes;
  report.untilNextLine = std::max(report.untilNextLine - dt, 0.0f);
  // The spread counts from the frame after the lines were switched on.
  if (report.printing != report.counting) {
    report.counting = report.printing;
    report.sinceSwitchedOn.clear();
  } else if (report.printing) {
    report.sinceSwitchedOn.add(dt);
  }
  if (!report.printing || report.untilNextLine != 0.0f) {
    return;
  }
  report.untilNextLine = kFrameTimeLineInterval;
  const float milliseconds = dt * 1000.0f;
  const float framesPerSecond = 1.0f / dt;
  // The fixed two-decimal format deliberately stays set on standard output.
  std::cout << std::fixed << std::setprecision(2) << "Frametime: " << milliseconds << "ms.   "
            << framesPerSecond << "fps" << std::endl;
  const core::FrameTimeStatistics& spread = report.sinceSwitchedOn;
  if (spread.frames() == 0) {
    return;
  }
  const scene::GameWorld& gameWorld = *world_.gameWorld;
  std::cout << "Frame times since F2: median " << spread.median() * 1000.0f << " ms, 95th percentile "
            << spread.percentile95() * 1000.0f << " ms over " << spread.frames() << " frames; render scale "
            << gameWorld.renderScale() << (gameWorld.renderScaleVaries() ? " (dynamic)" : "") << std::endl;
}

}  // namespace plinkastrovenor::app
