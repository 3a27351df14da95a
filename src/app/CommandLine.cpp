// Command-line parsing. The positional values use stream extraction: leading
// white space is skipped, a sign is accepted and whatever follows the number
// is ignored. The render scale is read strictly, as a whole number text.
#include "app/CommandLine.h"

#include <cmath>
#include <iostream>
#include <locale>
#include <sstream>

#include "render/RenderScale.h"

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

const std::string kRenderScaleOption = "--render-scale";

std::string renderScaleError(const std::string& value) {
  return "ERROR: Could not read the render scale \"" + value +
         "\": give a number from 0.25 to 1, or auto.";
}

// "auto", or a decimal number from 0.25 to 1 with nothing after it.
std::optional<std::string> readRenderScale(const std::string& value, WindowSettings& settings) {
  if (value == "auto") {
    settings.automaticRenderScale = true;
    settings.renderScale = render::kFullRenderScale;
    return std::nullopt;
  }
  std::istringstream stream(value);
  stream.imbue(std::locale::classic());
  float scale = 0.0f;
  stream >> scale;
  if (stream.fail() || !(stream >> std::ws).eof() || !std::isfinite(scale) ||
      scale < render::kSmallestRenderScale || scale > render::kFullRenderScale) {
    return renderScaleError(value);
  }
  settings.automaticRenderScale = false;
  settings.renderScale = scale;
  return std::nullopt;
}

// Takes the render-scale options out of the arguments into the settings and
// hands back the rest in order.
std::optional<std::string> takeRenderScale(const std::vector<std::string>& arguments,
                                           WindowSettings& settings,
                                           std::vector<std::string>& positional) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == kRenderScaleOption) {
      if (i + 1 == arguments.size()) {
        return "ERROR: --render-scale needs a value: a number from 0.25 to 1, or auto.";
      }
      if (auto error = readRenderScale(arguments[++i], settings)) {
        return error;
      }
    } else if (argument.rfind(kRenderScaleOption + "=", 0) == 0) {
      if (auto error = readRenderScale(argument.substr(kRenderScaleOption.size() + 1), settings)) {
        return error;
      }
    } else {
      positional.push_back(argument);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> parseCommandLine(const std::vector<std::string>& allArguments,
                                            WindowSettings& settings) {
  std::vector<std::string> arguments;
  if (auto error = takeRenderScale(allArguments, settings, arguments)) {
    return error;
  }
  if (arguments.size() < 2) {
    return std::nullopt;
  }
  std::cout << "You are running a game!" << std::endl;
  if (!extract(arguments[0], settings.width)) {
    return "ERROR: Could not parse first element, tr again!";
  }
  if (!extract(arguments[1], settings.height)) {
    return "ERROR: Could not parse 2nd element, try again!";
  }
  // A boolean in numeric form: only 0 and 1 are accepted.
  if (arguments.size() >= 3 && !extract(arguments[2], settings.fullscreen)) {
    return "ERROR: Could not parse 3rd element, try again!";
  }
  return std::nullopt;
}

}  // namespace plinkastrovenor::app
