// The named options of the command line (--window, --fullscreen, ...) and
// what the player asked for: to play, the usage, the version, or nothing
// because the command line was wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render/RenderScale.h"

namespace plinkastrovenor::app {

// Exit status for a command line that cannot be used (as getopt tools do).
constexpr int kUsageExitStatus = 2;

// The render scale the player asked for: a factor of the window's size, or
// "auto" to let the game choose one for the renderer.
struct RenderScaleChoice {
  bool automatic = false;
  float factor = render::kFullRenderScale;
};

struct WindowExtent {
  int32_t width = 0;
  int32_t height = 0;
};

struct CommandLineOptions {
  enum class Request { kPlay, kHelp, kVersion, kUsageError };
  Request request = Request::kPlay;
  // Why the command line cannot be used, for kUsageError.
  std::string error;
  // The arguments that are not options, in order: width, height, fullscreen.
  std::vector<std::string> positional;
  std::optional<WindowExtent> window;     // --window WxH
  bool fullscreen = false;                // --fullscreen
  std::optional<RenderScaleChoice> renderScale;  // the last one given
  bool mute = false;
  std::optional<std::string> configPath;  // --config FILE
  std::optional<uint32_t> seed;           // --seed N
  bool daily = false;                     // --daily: the day's course
  std::optional<std::string> replayPath;  // --replay FILE
  std::optional<std::string> verifyPath;  // --verify-replay FILE
};

// Sorts the arguments (without the program name) into options and the
// positional ones. An option starts with "--", or with "-" and a letter, so
// "-5" stays a (negative) width. "--" ends the options. Values follow as the
// next argument or after "=". The first --help or --version wins over
// everything else, even over a wrong option; after that the first wrong
// option or value makes the whole command line a usage error.
CommandLineOptions parseOptions(const std::vector<std::string>& arguments);

// "WxH" with two whole numbers from 1 to the largest window side.
std::optional<WindowExtent> parseWindowExtent(const std::string& text);

// A whole number from 0 to 4294967295.
std::optional<uint32_t> parseSeed(const std::string& text);

// "auto", or a number from 0.25 to 1 (blanks around it allowed).
std::optional<RenderScaleChoice> parseRenderScale(const std::string& text);

// The largest side a window may have: GL 4.3 promises render targets of
// 16384 pixels a side, and X's window geometry ends not far above.
constexpr int32_t kLargestWindowSide = 16384;

}  // namespace plinkastrovenor::app
