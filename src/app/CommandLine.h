// The window settings, and reading the window size and the fullscreen flag
// from the command line's positional arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render/DynamicRenderScale.h"

namespace plinkastrovenor::app {

struct WindowSettings {
  int32_t width = 1280;
  int32_t height = 1024;
  bool fullscreen = true;
  // The scene and its effects are drawn at this fraction of the window's
  // size in each direction (0.25 to 1) and scaled up to the window.
  float renderScale = 1.0f;
  // "--render-scale auto": the scale is chosen from the renderer once the
  // window is open (render::automaticRenderScale).
  bool automaticRenderScale = false;
  // "--render-scale dynamic": the scale changes from frame to frame to hold
  // targetFramesPerSecond ("target-fps" in the settings file).
  bool dynamicRenderScale = false;
  float targetFramesPerSecond = render::kDefaultTargetFramesPerSecond;
};

// The frame rates "target-fps" accepts.
inline constexpr int kLowestTargetFramesPerSecond = 10;
inline constexpr int kHighestTargetFramesPerSecond = 500;

// The first positional argument that cannot be read: the game's message for
// it, and a line that says what a valid value is.
struct CommandLineError {
  std::string message;
  std::string help;
};

// Parses up to three positional arguments (without the program name) into
// the settings. Nothing is looked at with fewer than two arguments; with two
// or more "You are running a game!" is printed first. Returns the error for
// the first argument that cannot be read, or nothing.
std::optional<CommandLineError> parseCommandLine(const std::vector<std::string>& arguments,
                                                 WindowSettings& settings);

}  // namespace plinkastrovenor::app
