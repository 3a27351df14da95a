// The frame loop: one pass per frame, in the game's fixed order.
#pragma once

#include <cstdint>
#include <functional>

#include "app/WindowSize.h"
#include "core/FrameClock.h"

namespace plinkastrovenor::app {

class FrameLoop {
 public:
  // Seconds since some fixed start; the game uses GLFW's timer, tests a
  // scripted clock. The first reading is taken here.
  using Clock = core::FrameClock::Reading;
  // The window's framebuffer size at the start of a pass; the game reads
  // the window, tests a scripted size.
  using SizeSource = std::function<FramebufferSize()>;
  explicit FrameLoop(Clock clock, SizeSource size = gameWindowFramebufferSize);

  // Runs passes until the quit entry or a close request ends the loop.
  void run();

  // One pass of the loop; returns false when the loop must end.
  bool runPass();

 private:
  void waitWhileMinimised();
  void showWarningNotice();
  void updateWorld(float dt);
  void printFrameTime(float dt);

  core::FrameClock clock_;
  SizeSource size_;
  int32_t warningCounter_ = 0;
  bool warningShown_ = false;
};

}  // namespace plinkastrovenor::app
