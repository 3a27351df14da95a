// The game's one window: its handle, its size and where it goes back to
// from fullscreen. It outlives every game of the run.
#pragma once

#include <cstdint>

struct GLFWwindow;

namespace plinkastrovenor::app {

// Where a window goes back to from fullscreen: the size asked for, or
// three quarters of the monitor when none fits.
struct WindowedPlace {
  int32_t x = 0, y = 0, width = 0, height = 0;
  bool placed = false;
};

struct GameWindow {
  GLFWwindow* handle = nullptr;
  // The framebuffer's size in pixels, which the projection, the render
  // targets and the HUD take: the command line's values, or the monitor's
  // video mode in fullscreen, then whatever the window is resized to.
  int32_t width = 1280;
  int32_t height = 1024;
  bool fullscreen = true;
  WindowedPlace windowedPlace;
};

}  // namespace plinkastrovenor::app
