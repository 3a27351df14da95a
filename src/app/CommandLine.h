// Reading the window size, the fullscreen flag and the render scale from
// the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
};

// Parses the arguments (without the program name) into the settings:
// "--render-scale S" or "--render-scale=S" anywhere (S from 0.25 to 1, or
// "auto"; the last one given wins), and up to three positional arguments.
// Nothing positional is looked at with fewer than two of them; with two or
// more "You are running a game!" is printed first. Returns the error
// message for the first argument that cannot be read, or nothing.
std::optional<std::string> parseCommandLine(const std::vector<std::string>& arguments,
                                            WindowSettings& settings);

}  // namespace plinkastrovenor::app
