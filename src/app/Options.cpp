// Option parsing by hand: a handful of long options with short forms for
// help and version, values as the next word or after "=".
#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace plinkastrovenor::app {

namespace {

// A lone "-" and a dash before a digit, as in "-5", are no options and end up among the positional
// arguments. "--" does count as one, so that parseOptions can handle it as the end of the options.
bool looksLikeOption(const std::string& argument) {
  if (argument.size() < 2 || argument[0] != '-') {
    return false;
  }
  const char next = argument[1];
  return next == '-' || (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z');
}

// A whole decimal number with nothing else around it.
std::optional<long> parseWhole(const std::string& text) {
  // Nine digits at most keep the number below 1000000000, which fits a long of 32 bits, so strtol
  // cannot overflow. Signs and blanks, which strtol would accept, are refused by the digit check.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9) {
    return std::nullopt;
  }
  return std::strtol(text.c_str(), nullptr, 10);
}

}  // namespace

std::optional<WindowExtent> parseWindowExtent(const std::string& text) {
  // Splits at the first x: "1280x720" gives 1280 and 720. In "12x34x5" the second part is "34x5",
  // which parseWhole refuses, and a missing side leaves an empty text, refused as well.
  const size_t cross = text.find_first_of("xX");
  if (cross == std::string::npos) {
    return std::nullopt;
  }
  const auto width = parseWhole(text.substr(0, cross));
  const auto height = parseWhole(text.substr(cross + 1));
  if (!width || !height || *width < 1 || *height < 1 || *width > kLargestWindowSide ||
      *height > kLargestWindowSide) {
    return std::nullopt;
  }
  return WindowExtent{static_cast<int32_t>(*width), static_cast<int32_t>(*height)};
}

std::optional<uint32_t> parseSeed(const std::string& text) {
  // Ten digits are enough for the largest seed and cannot overflow the 64-bit value below. They
  // can still exceed 32 bits: 4294967296 passes here and is refused by the comparison with
  // UINT32_MAX.
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
  if (value > UINT32_MAX) {
    return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

std::optional<RenderScaleChoice> parseRenderScale(const std::string& given) {
  const size_t first = given.find_first_not_of(" \t");
  // A text of nothing but blanks becomes empty here and is refused further down.
  const std::string text =
      first == std::string::npos ? "" : given.substr(first, given.find_last_not_of(" \t") - first + 1);
  if (text == "auto") {
    return RenderScaleChoice{true, render::kFullRenderScale, false};
  }
  if (text == "dynamic") {
    return RenderScaleChoice{false, render::kFullRenderScale, true};
  }
  // Letting only digits and dots through keeps out what strtod would also read: signs, exponents,
  // hexadecimal numbers, "inf" and "nan".
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) {
    return std::nullopt;
  }
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  // The end pointer catches texts of allowed characters that are no single number: for "0.5.5"
  // strtod stops at the second dot, and for "." it reads nothing at all.
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value) ||
      value < render::kSmallestRenderScale || value > render::kFullRenderScale) {
    return std::nullopt;
  }
  return RenderScaleChoice{false, static_cast<float>(value), false};
}

CommandLineOptions parseOptions(const std::vector<std::string>& arguments) {
  CommandLineOptions options;
  // Kept apart from options.request, so that an error found before or after a --help cannot
  // replace it.
  std::optional<CommandLineOptions::Request> information;
  bool optionsEnded = false;
  // Keeps the first error and drops later ones. Parsing goes on after an error, because a --help
  // or --version may still follow.
  auto fail = [&options](const std::string& error) {
    if (options.request != CommandLineOptions::Request::kUsageError) {
      options.request = CommandLineOptions::Request::kUsageError;
      options.error = error;
    }
  };

  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded || !looksLikeOption(argument)) {
      options.positional.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = argument;
    std::optional<std::string> attached;
    const size_t equals = argument.find('=');
    // Only long options take an attached value, cut at the first "=": "--config=a=b" gives the
    // name "--config" and the value "a=b". With nothing after the "=" the value is present but
    // empty, so the next argument is not used in its place.
    if (argument.rfind("--", 0) == 0 && equals != std::string::npos) {
      name = argument.substr(0, equals);
      attached = argument.substr(equals + 1);
    }
    // The value of an option that takes one; nothing when it is missing.
    auto value = [&]() -> std::optional<std::string> {
      if (attached) {
        return attached;
      }
      // Moves the loop's own index on, so the word taken as a value is not read again as an
      // argument. It is taken whatever it looks like, even with a leading dash.
      if (i + 1 < arguments.size()) {
        return arguments[++i];
      }
      return std::nullopt;
    };
    auto noValue = [&]() {
      if (attached) {
        fail("option " + name + " takes no value");
      }
    };
    // The file an option names: its value, never empty.
    auto fileName = [&](std::optional<std::string>& into) {
      const auto text = value();
      if (!text || text->empty()) {
        fail("option " + name + " needs a file name");
      } else {
        into = text;
      }
    };

    if (name == "-h" || name == "--help") {
      noValue();
      // The first of --help and --version stays; a later one does not change it.
      information = information.value_or(CommandLineOptions::Request::kHelp);
    } else if (name == "-V" || name == "--version") {
      noValue();
      information = information.value_or(CommandLineOptions::Request::kVersion);
    } else if (name == "--fullscreen") {
      noValue();
      options.fullscreen = true;
      // --fullscreen and --window each undo the other, so the last one given counts.
      options.window.reset();
    } else if (name == "--mute") {
      noValue();
      options.mute = true;
    } else if (name == "--window") {
      const auto text = value();
      const auto extent = text ? parseWindowExtent(*text) : std::nullopt;
      if (!extent) {
        fail("option --window needs a size WIDTHxHEIGHT, each side 1 to " +
             std::to_string(kLargestWindowSide) + (text ? " (not '" + *text + "')" : ""));
      } else {
        options.window = extent;
        options.fullscreen = false;
      }
    } else if (name == "--render-scale") {
      const auto text = value();
      const auto scale = text ? parseRenderScale(*text) : std::nullopt;
      if (!scale) {
        fail("option --render-scale needs 'auto', 'dynamic' or a number from 0.25 to 1" +
             (text ? " (not '" + *text + "')" : std::string()));
      } else {
        options.renderScale = scale;
      }
    } else if (name == "--seed") {
      const auto text = value();
      const auto seed = text ? parseSeed(*text) : std::nullopt;
      if (!seed) {
        fail("option --seed needs a whole number from 0 to 4294967295" +
             (text ? " (not '" + *text + "')" : std::string()));
      } else {
        options.seed = seed;
      }
    } else if (name == "--daily") {
      noValue();
      options.daily = true;
    } else if (name == "--replay") {
      fileName(options.replayPath);
    } else if (name == "--verify-replay") {
      fileName(options.verifyPath);
    } else if (name == "--config") {
      fileName(options.configPath);
    } else {
      fail("unknown option '" + argument + "'");
    }
  }
  // Checked after the loop, so the order of the two options does not matter. An error found
  // earlier is still the one reported.
  if (options.daily && options.seed) {
    fail("options --daily and --seed choose two courses; give one");
  }
  // Help or version wins over any error, whose text is cleared with it.
  if (information) {
    options.request = *information;
    options.error.clear();
  }
  return options;
}

}  // namespace plinkastrovenor::app
