// The named options of the command line, as a table of argument lists.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"

using plinkastrovenor::app::CommandLineOptions;
using plinkastrovenor::app::parseOptions;
using Request = CommandLineOptions::Request;

namespace {

// Runs parseOptions over tables of argument lists and compares what comes out, without starting
// the game. The first table covers how options are told from positional arguments, which request
// wins and how an error text begins; the second goes deeper into the render scale. A Case states
// its expected window and scale as text, and describe() turns the parsed result into the same
// form, so that one comparison covers both, absence included. After a usage error the remaining
// fields are not compared.
struct Case {
  std::vector<std::string> arguments;
  Request request;
  std::string error;  // beginning of it, for kUsageError
  std::vector<std::string> positional;
  std::string window;  // "WxH" or empty for none
  bool fullscreen = false;
  std::string renderScale;  // "auto", a factor, or empty for none
  bool mute = false;
  // Empty for no --config. That can't be mistaken for a given name, because an empty one is a
  // usage error.
  std::string config;
};

// Leaves out whatever is not set, so no window and no scale give an empty text. The window comes
// first and the scale brings its own leading space, an order and spacing the expected text has to
// repeat.
std::string describe(const CommandLineOptions& options) {
  std::string text;
  if (options.window) {
    text += "window " + std::to_string(options.window->width) + "x" + std::to_string(options.window->height);
  }
  if (options.renderScale) {
    // std::to_string writes six decimals, so a factor of 0.25 reads " scale 0.250000".
    text += options.renderScale->automatic ? " scale auto" : " scale " + std::to_string(options.renderScale->factor);
  }
  return text;
}

}  // namespace

TEST(Options, SortsOptionsFromPositionalArgumentsAndTurnsAwayWrongOnes) {
  // The rows sit on the edges of what is accepted. A window side may be 16384 but not 16385 or 0,
  // and the x may be a capital. A value is split off at the first '=', so --config=a=b.conf names
  // a=b.conf. "nan" needs its own row because comparisons with it are false, so a check for too
  // small or too large would let it through. Option names and "auto" must match in case.
  const std::vector<Case> cases = {
      {{}, Request::kPlay, "", {}, "", false, "", false, ""},
      {{"800", "600", "0"}, Request::kPlay, "", {"800", "600", "0"}, "", false, "", false, ""},
      // A negative number is a (bad) width, not an option; "-" alone too.
      {{"-5", "600", "0"}, Request::kPlay, "", {"-5", "600", "0"}, "", false, "", false, ""},
      {{"800", "-", "0"}, Request::kPlay, "", {"800", "-", "0"}, "", false, "", false, ""},
      {{"-h"}, Request::kHelp, "", {}, "", false, "", false, ""},
      {{"--help"}, Request::kHelp, "", {}, "", false, "", false, ""},
      {{"-V"}, Request::kVersion, "", {}, "", false, "", false, ""},
      {{"--version", "--help"}, Request::kVersion, "", {}, "", false, "", false, ""},
      // Help and version win over a wrong option anywhere.
      {{"--bogus", "--help"}, Request::kHelp, "", {}, "", false, "", false, ""},
      {{"--window", "640x480"}, Request::kPlay, "", {}, "640x480", false, "", false, ""},
      {{"--window=320X240"}, Request::kPlay, "", {}, "320x240", false, "", false, ""},
      {{"--window", "16384x1"}, Request::kPlay, "", {}, "16384x1", false, "", false, ""},
      {{"--fullscreen"}, Request::kPlay, "", {}, "", true, "", false, ""},
      // The last of --window and --fullscreen wins.
      {{"--window", "640x480", "--fullscreen"}, Request::kPlay, "", {}, "", true, "", false, ""},
      {{"--fullscreen", "--window", "640x480"}, Request::kPlay, "", {}, "640x480", false, "", false, ""},
      {{"--render-scale", "auto"}, Request::kPlay, "", {}, "", false, "auto", false, ""},
      {{"--render-scale", "0.25"}, Request::kPlay, "", {}, "", false, "0.25", false, ""},
      {{"--render-scale=1"}, Request::kPlay, "", {}, "", false, "1", false, ""},
      {{"--mute"}, Request::kPlay, "", {}, "", false, "", true, ""},
      {{"--config", "my.conf"}, Request::kPlay, "", {}, "", false, "", false, "my.conf"},
      {{"--config=a=b.conf"}, Request::kPlay, "", {}, "", false, "", false, "a=b.conf"},
      {{"640", "--mute", "480", "0"}, Request::kPlay, "", {"640", "480", "0"}, "", false, "", true, ""},
      // After "--" everything is positional.
      {{"--", "-h", "600"}, Request::kPlay, "", {"-h", "600"}, "", false, "", false, ""},
      {{"--bogus"}, Request::kUsageError, "unknown option '--bogus'", {}, "", false, "", false, ""},
      {{"-x"}, Request::kUsageError, "unknown option '-x'", {}, "", false, "", false, ""},
      {{"--HELP"}, Request::kUsageError, "unknown option '--HELP'", {}, "", false, "", false, ""},
      {{"--mute=yes"}, Request::kUsageError, "option --mute takes no value", {}, "", false, "", false, ""},
      {{"--window"}, Request::kUsageError, "option --window needs", {}, "", false, "", false, ""},
      {{"--window", "0x480"}, Request::kUsageError, "option --window needs", {}, "", false, "", false, ""},
      {{"--window", "640x"}, Request::kUsageError, "option --window needs", {}, "", false, "", false, ""},
      {{"--window", "16385x480"}, Request::kUsageError, "option --window needs", {}, "", false, "", false, ""},
      {{"--window", "-640x480"}, Request::kUsageError, "option --window needs", {}, "", false, "", false, ""},
      {{"--window", "640x480x2"}, Request::kUsageError, "option --window needs", {}, "", false, "", false, ""},
      {{"--window", "99999999999x1"}, Request::kUsageError, "option --window needs", {}, "", false, "", false, ""},
      {{"--render-scale", "0.2"}, Request::kUsageError, "option --render-scale needs", {}, "", false, "", false, ""},
      {{"--render-scale", "1.01"}, Request::kUsageError, "option --render-scale needs", {}, "", false, "", false, ""},
      {{"--render-scale", "nan"}, Request::kUsageError, "option --render-scale needs", {}, "", false, "", false, ""},
      {{"--render-scale", "AUTO"}, Request::kUsageError, "option --render-scale needs", {}, "", false, "", false, ""},
      {{"--render-scale"}, Request::kUsageError, "option --render-scale needs", {}, "", false, "", false, ""},
      {{"--config"}, Request::kUsageError, "option --config needs a file name", {}, "", false, "", false, ""},
      {{"--config="}, Request::kUsageError, "option --config needs a file name", {}, "", false, "", false, ""},
      // The first wrong one is named.
      {{"--one", "--two"}, Request::kUsageError, "unknown option '--one'", {}, "", false, "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const CommandLineOptions options = parseOptions(c.arguments);
    EXPECT_EQ(options.request, c.request);
    // rfind with position 0 looks at the very start of the text, so this asks whether the error
    // begins with c.error. An empty c.error matches any text, which is why success is checked
    // again below.
    EXPECT_EQ(options.error.rfind(c.error, 0), 0u) << options.error;
    // The rows for errors leave the later columns at empty values that say nothing about the
    // result.
    if (c.request == Request::kUsageError) {
      continue;
    }
    EXPECT_EQ(options.error, "");
    EXPECT_EQ(options.positional, c.positional);
    std::string expected;
    if (!c.window.empty()) {
      expected += "window " + c.window;
    }
    if (!c.renderScale.empty()) {
      // Sends the number through the same float and six-decimal text as describe(), so "1" and
      // "0.25" compare as 1.000000 and 0.250000.
      expected += c.renderScale == "auto" ? " scale auto" : " scale " + std::to_string(std::stof(c.renderScale));
    }
    // When --fullscreen comes after --window this text must be empty: the earlier size is dropped,
    // not kept beside the flag.
    EXPECT_EQ(describe(options), expected);
    EXPECT_EQ(options.fullscreen, c.fullscreen);
    EXPECT_EQ(options.mute, c.mute);
    EXPECT_EQ(options.configPath.value_or(""), c.config);
  }
}

// Covers an option standing before, between or after the positional arguments, which must come out
// in their own order without it.
TEST(Options, TheRenderScaleStandsAnywhereAndTheLastOneGivenWins) {
  struct ScaleCase {
    std::vector<std::string> arguments;
    bool valid;
    float scale;
    bool automatic;
    std::vector<std::string> positional;
  };
  // "auto" and "dynamic" both carry a factor of 1, and the flags tell them apart from a plain 1.
  // In the row with 0.5 followed by auto the factor must return to 1, so nothing of the earlier
  // value remains. Blanks around a number are accepted, but a decimal comma, trailing letters or
  // an empty value are not. In rows marked false the later columns are not read.
  const std::vector<ScaleCase> cases = {
      {{"--render-scale", "0.5"}, true, 0.5f, false, {}},
      {{"--render-scale=0.75", "800", "600", "0"}, true, 0.75f, false, {"800", "600", "0"}},
      {{"800", "600", "0", "--render-scale", "0.25"}, true, 0.25f, false, {"800", "600", "0"}},
      {{"800", "--render-scale", "1", "600", "0"}, true, 1.0f, false, {"800", "600", "0"}},
      {{"--render-scale", "auto", "800", "600", "0"}, true, 1.0f, true, {"800", "600", "0"}},
      // So a launcher's "auto" yields to the player's own choice.
      {{"--render-scale", "auto", "--render-scale", "0.5"}, true, 0.5f, false, {}},
      {{"--render-scale", "0.5", "--render-scale=auto"}, true, 1.0f, true, {}},
      {{"--render-scale", "dynamic"}, true, 1.0f, false, {}},
      {{"--render-scale", "Dynamic"}, false, 0, false, {}},
      {{"--render-scale", " 0.5 "}, true, 0.5f, false, {}},
      {{"--render-scale", "0"}, false, 0, false, {}},
      {{"--render-scale", "-0.5"}, false, 0, false, {}},
      {{"--render-scale", "0.5x"}, false, 0, false, {}},
      {{"--render-scale", "0,5"}, false, 0, false, {}},
      {{"--render-scale", ""}, false, 0, false, {}},
      {{"--render-scale="}, false, 0, false, {}},
      {{"800", "600", "0", "--render-scale"}, false, 0, false, {}},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const CommandLineOptions options = parseOptions(c.arguments);
    if (!c.valid) {
      EXPECT_EQ(options.request, Request::kUsageError);
      // The same text is expected for a missing value, a malformed one and one out of range.
      EXPECT_EQ(options.error.rfind("option --render-scale needs 'auto', 'dynamic' or a number from 0.25 to 1", 0), 0u)
          << options.error;
      continue;
    }
    // Ends the test on an unexpected error, with its text, before the scale is read.
    ASSERT_EQ(options.request, Request::kPlay) << options.error;
    // The lines below dereference the optional, so an empty one has to stop the test here.
    ASSERT_TRUE(options.renderScale);
    EXPECT_FLOAT_EQ(options.renderScale->factor, c.scale);
    EXPECT_EQ(options.renderScale->automatic, c.automatic);
    // The table has no column for this flag. It is taken from the last argument, which works
    // because the one valid "dynamic" row ends with that word; the other valid rows must give
    // false, the automatic ones too.
    EXPECT_EQ(options.renderScale->dynamic, c.arguments.back() == "dynamic");
    EXPECT_EQ(options.positional, c.positional);
  }
}
