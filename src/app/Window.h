// Opening the game's one window with its OpenGL 4.3 core context, and
// switching it between a window and fullscreen.
#pragma once

#include <cstdint>

#include "app/CommandLine.h"
#include "app/GameWindow.h"

namespace plinkastrovenor::app {

// Initialises GLFW, opens the window titled "Plinkastrovenor" with the given
// settings, makes its context current and loads GL through GLEW. Every
// failure is fatal: message on standard error, pause, exit status 1.
void openWindow(GameWindow& window, const WindowSettings& settings);

// F11: switches between a window and fullscreen at the primary monitor's
// video mode, keeping the context and with it the whole game; the frame
// loop then follows the new framebuffer size. Prints which one it is now.
void toggleFullscreen(GameWindow& window);

// The same, for tests: a window of the given size that is not shown.
// Returns false instead of exiting when no context can be had.
bool openHiddenWindow(GameWindow& window, int32_t width, int32_t height);

}  // namespace plinkastrovenor::app
