// The frame loop: the world advances in fixed steps of 1/60 s, as many as
// the real time since the last frame holds, and is drawn once a frame.
#pragma once

#include <cstdint>
#include <functional>

#include <glm/mat4x4.hpp>

#include "app/GameObserver.h"
#include "app/World.h"
#include "app/WindowSize.h"
#include "core/FixedSteps.h"
#include "core/FrameClock.h"
#include "core/StopSignals.h"
#include "game/Level.h"

namespace plinkastrovenor::app {

class FrameLoop {
 public:
  // The length of one simulation step: the game plays as it does on a
  // 60 Hz display, whatever the frame rate.
  static constexpr double kStepSeconds = 1.0 / 60.0;
  // The most game time one frame catches up. A quarter of a second keeps
  // the game playable down to a frame every few seconds (a machine without
  // a GPU at a large window), since the player still sees the world every
  // 15 steps at most and can react; a frame that takes longer slows the
  // game down instead of moving the ship through rocks unseen. It also
  // bounds the steps one frame runs, so a slow frame cannot make the next
  // one slower still.
  static constexpr double kMaxCatchUpSeconds = 0.25;

  // Seconds since some fixed start; the game uses GLFW's timer, tests a
  // scripted clock. The first reading is taken here.
  using Clock = core::FrameClock::Reading;
  // The window's framebuffer size at the start of a pass; the game reads
  // the world's window (an empty source), tests a scripted size.
  using SizeSource = std::function<FramebufferSize()>;
  // Runs the world's game, which must outlive the loop.
  FrameLoop(World& world, Clock clock, SizeSource size = {});

  // Runs passes until the quit entry, a close request or a stop signal ends
  // the loop. A game still in play then (or paused) is left as from the
  // pause, so its observer keeps it.
  void run();

  // One pass of the loop: input, the steps due, one drawn frame. Returns
  // false when the loop must end.
  bool runPass();

  // Runs the steps that frameTime seconds of real time hold, with what the
  // input holds now; stops early when the scene changed, so that it is
  // drawn before time goes on. Runs none while the game is paused. Draws
  // nothing.
  void advance(float frameTime);

  // Tells the observer (not owned; null for none) when games start, steps
  // of play run and games are lost or left.
  void watchGames(GameObserver* observer) { observer_ = observer; }

  // Ends the loop at the next pass once one of the signals arrived (not
  // owned; null for none).
  void stopOn(const core::StopSignals* signals) { stopSignals_ = signals; }

  // The simulation steps run so far: the game time in steps.
  uint64_t stepsRun() const { return stepsRun_; }

 private:
  // What a step leaves for the rest of the frame.
  enum class StepEnd {
    kGoOn,      // more steps may follow in this frame
    kDrawNow,   // the scene changed (a level began, the game ended, the
                // quit entry was chosen): it is drawn before time goes on
  };

  void leaveGameInPlay();
  void waitWhileMinimised();
  void showWarningNotice();
  void readInput();
  StepEnd runStep();
  void updateWorld(float dt);
  void printFrameTime(float dt);
  // The player root drawn between the last two steps' poses.
  glm::mat4 blendedPlayerPose() const;

  World& world_;
  core::FrameClock clock_;
  SizeSource size_;
  core::FixedSteps steps_{kStepSeconds, kMaxCatchUpSeconds};
  uint64_t stepsRun_ = 0;
  bool inPlay_ = false;  // whether the last step ran in play
  GameObserver* observer_ = nullptr;
  // The world's level seeds, as the observer takes or replaces them.
  game::SeedSource levelSeeds_;
  const core::StopSignals* stopSignals_ = nullptr;
  glm::mat4 poseBeforeStep_{1.0f};
  int32_t warningCounter_ = 0;
  bool warningShown_ = false;
};

}  // namespace plinkastrovenor::app
