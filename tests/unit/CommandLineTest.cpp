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

// Width, height and fullscreen are the settings expected after the call, also when it fails. An
// empty error means that parsing must succeed.
struct Case {
  std::vector<std::string> arguments;
  std::optional<std::string> error;
  int32_t width;
  int32_t height;
  bool fullscreen;
  // False in the cases with fewer than two arguments, which leave the settings alone. It is true
  // even when a value is then rejected.
  bool announced;  // "You are running a game!" printed
};

// Compared character for character with the message of the error, so a change of wording has to be
// made in both places.
const char* const kFirst = "ERROR: Could not parse first element, tr again!";
const char* const kSecond = "ERROR: Could not parse 2nd element, try again!";
const char* const kThird = "ERROR: Could not parse 3rd element, try again!";

}  // namespace

// A number is read as far as it goes: "800abc" gives 800 and " 0x" gives 0. Leading blanks and
// signs are accepted, but a value outside int32_t, such as 2147483648, is an error. The third
// argument must read as 0 or 1, so "true" and "2" fail. Values are stored one by one: with "x600"
// the width is already 800 while the height keeps its default of 1024. A fourth argument is
// ignored.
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
    // New for each case, so that a value the parser did not reach shows its default and not a
    // leftover.
    WindowSettings settings;
    plinktest::CaptureStream out;
    const auto error = parseCommandLine(c.arguments, settings);
    // Turns the error into an optional text, so that one comparison covers both its absence and
    // its exact wording.
    EXPECT_EQ(error ? std::optional<std::string>(error->message) : std::nullopt, c.error);
    if (error) {
      // Each message comes with a line that shows a valid value.
      EXPECT_NE(error->help.find("800 600 0"), std::string::npos) << error->help;
    }
    EXPECT_EQ(settings.width, c.width);
    EXPECT_EQ(settings.height, c.height);
    EXPECT_EQ(settings.fullscreen, c.fullscreen);
    EXPECT_EQ(out.text(), c.announced ? "You are running a game!\n" : "");
  }
}
