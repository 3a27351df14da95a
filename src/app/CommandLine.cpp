// Command-line parsing with stream extraction: leading white space is skipped,
// a sign is accepted and whatever follows the number is ignored.
#include "app/CommandLine.h"

#include <iostream>
#include <sstream>

namespace plinkastrovenor::app {

namespace {

template <typename T>
bool extract(const std::string& text, T& value) {
  std::istringstream stream(text);
  T parsed{};
  stream >> parsed;
  if (stream.fail()) {
    return false;
  }
  value = parsed;
  return true;
}

}  // namespace

std::optional<CommandLineError> parseCommandLine(const std::vector<std::string>& arguments,
                                                 WindowSettings& settings) {
  if (arguments.size() < 2) {
    return std::nullopt;
  }
  std::cout << "You are running a game!" << std::endl;
  if (!extract(arguments[0], settings.width)) {
    return CommandLineError{"ERROR: Could not parse first element, tr again!",
                            "The width is a whole number of pixels, for example 800 in: 800 600 0"};
  }
  if (!extract(arguments[1], settings.height)) {
    return CommandLineError{"ERROR: Could not parse 2nd element, try again!",
                            "The height is a whole number of pixels, for example 600 in: 800 600 0"};
  }
  // A boolean in numeric form: only 0 and 1 are accepted.
  if (arguments.size() >= 3 && !extract(arguments[2], settings.fullscreen)) {
    return CommandLineError{"ERROR: Could not parse 3rd element, try again!",
                            "The third value is 0 for a window or 1 for fullscreen, as in: 800 600 0"};
  }
  return std::nullopt;
}

}  // namespace plinkastrovenor::app
