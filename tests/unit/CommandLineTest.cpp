// Window settings from the command line, as a table of argument lists.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CaptureStdout.h"
#include "app/CommandLine.h"

using plinkastrovenor::app::parseCommandLine;
using plinkastrovenor::app::WindowSettings;

namespace {

struct Case {
  std::vector<std::string> arguments;
  std::optional<std::string> error;
  int32_t width;
  int32_t height;
  bool fullscreen;
  bool announced;  // "You are running a game!" printed
};

const char* const kFirst = "ERROR: Could not parse first element, tr again!";
const char* const kSecond = "ERROR: Could not parse 2nd element, try again!";
const char* const kThird = "ERROR: Could not parse 3rd element, try again!";

}  // namespace

TEST(CommandLine, ParsesLikeStreamExtraction) {
  const std::vector<Case> cases = {
      {{}, std::nullopt, 1280, 1024, true, false},
      {{"800"}, std::nullopt, 1280, 1024, true, false},
      {{"800", "600"}, std::nullopt, 800, 600, true, true},
      {{"800", "600", "0"}, std::nullopt, 800, 600, false, true},
      {{"800", "600", "1"}, std::nullopt, 800, 600, true, true},
      {{"800abc", "600", "0"}, std::nullopt, 800, 600, false, true},
      {{" 800", "600", "1"}, std::nullopt, 800, 600, true, true},
      {{"+800", "600", " 0x"}, std::nullopt, 800, 600, false, true},
      {{"-5", "600", "0"}, std::nullopt, -5, 600, false, true},
      {{"800", "600", "0", "extra"}, std::nullopt, 800, 600, false, true},
      {{"abc", "600", "0"}, kFirst, 1280, 1024, true, true},
      {{"", "600"}, kFirst, 1280, 1024, true, true},
      {{"2147483648", "600", "0"}, kFirst, 1280, 1024, true, true},
      {{"-2147483649", "600", "0"}, kFirst, 1280, 1024, true, true},
      {{"800", "x600", "0"}, kSecond, 800, 1024, true, true},
      {{"800", "99999999999999999999", "0"}, kSecond, 800, 1024, true, true},
      {{"800", "600", "true"}, kThird, 800, 600, true, true},
      {{"800", "600", "2"}, kThird, 800, 600, true, true},
      {{"800", "600", "-1"}, kThird, 800, 600, true, true},
      {{"800", "600", "\xc3\xa9"}, kThird, 800, 600, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    WindowSettings settings;
    plinktest::CaptureStream out;
    const auto error = parseCommandLine(c.arguments, settings);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(settings.width, c.width);
    EXPECT_EQ(settings.height, c.height);
    EXPECT_EQ(settings.fullscreen, c.fullscreen);
    EXPECT_EQ(out.text(), c.announced ? "You are running a game!\n" : "");
  }
}

TEST(CommandLine, ReadsTheRenderScaleBesideThePositionalForm) {
  struct ScaleCase {
    std::vector<std::string> arguments;
    std::optional<std::string> error;
    float scale;
    bool automatic;
    int32_t width;
    bool fullscreen;
  };
  const auto unreadable = [](const std::string& value) {
    return "ERROR: Could not read the render scale \"" + value + "\": give a number from 0.25 to 1, or auto.";
  };
  const std::string missing = "ERROR: --render-scale needs a value: a number from 0.25 to 1, or auto.";
  const std::vector<ScaleCase> cases = {
      {{}, std::nullopt, 1.0f, false, 1280, true},
      {{"--render-scale", "0.5"}, std::nullopt, 0.5f, false, 1280, true},
      {{"--render-scale=0.75", "800", "600", "0"}, std::nullopt, 0.75f, false, 800, false},
      {{"800", "600", "0", "--render-scale", "0.25"}, std::nullopt, 0.25f, false, 800, false},
      {{"800", "--render-scale", "1", "600", "0"}, std::nullopt, 1.0f, false, 800, false},
      {{"--render-scale", "auto", "800", "600", "0"}, std::nullopt, 1.0f, true, 800, false},
      // The last one given wins, so a launcher's "auto" yields to the player's.
      {{"--render-scale", "auto", "--render-scale", "0.5"}, std::nullopt, 0.5f, false, 1280, true},
      {{"--render-scale", "0.5", "--render-scale=auto"}, std::nullopt, 1.0f, true, 1280, true},
      {{"--render-scale", " 0.5 "}, std::nullopt, 0.5f, false, 1280, true},
      {{"--render-scale", "0.2"}, unreadable("0.2"), 1.0f, false, 1280, true},
      {{"--render-scale", "1.01"}, unreadable("1.01"), 1.0f, false, 1280, true},
      {{"--render-scale", "0"}, unreadable("0"), 1.0f, false, 1280, true},
      {{"--render-scale", "-0.5"}, unreadable("-0.5"), 1.0f, false, 1280, true},
      {{"--render-scale", "0.5x"}, unreadable("0.5x"), 1.0f, false, 1280, true},
      {{"--render-scale", "0,5"}, unreadable("0,5"), 1.0f, false, 1280, true},
      {{"--render-scale", "nan"}, unreadable("nan"), 1.0f, false, 1280, true},
      {{"--render-scale", "AUTO"}, unreadable("AUTO"), 1.0f, false, 1280, true},
      {{"--render-scale", ""}, unreadable(""), 1.0f, false, 1280, true},
      {{"--render-scale="}, unreadable(""), 1.0f, false, 1280, true},
      {{"800", "600", "0", "--render-scale"}, missing, 1.0f, false, 1280, true},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    WindowSettings settings;
    plinktest::CaptureStream out;
    EXPECT_EQ(parseCommandLine(c.arguments, settings), c.error);
    EXPECT_FLOAT_EQ(settings.renderScale, c.scale);
    EXPECT_EQ(settings.automaticRenderScale, c.automatic);
    EXPECT_EQ(settings.width, c.width);
    EXPECT_EQ(settings.fullscreen, c.fullscreen);
  }
}
