// The game's one window, its OpenGL 4.3 core context and the window size
// that the projection, the render targets and the HUD read.
#pragma once

#include <cstdint>

#include "app/CommandLine.h"

struct GLFWwindow;

namespace plinkastrovenor::app {

// Window size in pixels: the command line's values, or the monitor's video
// mode in fullscreen.
extern int32_t windowWidth;
extern int32_t windowHeight;
extern bool fullscreen;
extern GLFWwindow* window;

// Initialises GLFW, opens the window titled "Plinkastrovenor" with the given
// settings, makes its context current and loads GL through GLEW. Every
// failure is fatal: message on standard error, pause, exit status 1.
void openWindow(const WindowSettings& settings);

// F11: switches between a window and fullscreen at the primary monitor's
// video mode, keeping the context and with it the whole game; the frame
// loop then follows the new framebuffer size. Prints which one it is now.
void toggleFullscreen();

// The same, for tests: a window of the given size that is not shown.
// Returns false instead of exiting when no context can be had.
bool openHiddenWindow(int32_t width, int32_t height);

}  // namespace plinkastrovenor::app
