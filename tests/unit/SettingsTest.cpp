// The settings file's reader and how the command line goes over it.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CaptureStdout.h"
#include "app/Settings.h"

namespace app = plinkastrovenor::app;
namespace core = plinkastrovenor::core;
using plinkastrovenor::input::Action;

namespace {

// The settings as one line of text, to compare with a table's expectation.
std::string describe(const app::Settings& s) {
  // Only the first key list, that of the fire action, is written out. Changes to other bindings do
  // not show here and need a test of their own.
  std::ostringstream text;
  text << s.window.width << "x" << s.window.height << (s.window.fullscreen ? " full" : " window");
  text << " scale "
       << (s.window.automaticRenderScale ? std::string("auto") : std::to_string(s.window.renderScale));
  // The volumes go through the stream and print short, so 50 percent reads 0.5, while the render
  // scale goes through to_string and carries six decimals, as in 0.500000. Expected texts must
  // follow both forms.
  text << " vol " << s.volume.master << "/" << s.volume.music << "/" << s.volume.effects
       << (s.volume.muted ? " muted" : "");
  text << " fire";
  // Keys appear as GLFW's numbers in the order they are bound: F and Right Control read "70 345".
  for (const int key : s.keys.keys(Action::kFire)) {
    text << " " << key;
  }
  // Gives only the number of gamepad mappings, so a table row can tell that one was accepted but
  // not what it holds.
  text << " pads " << s.gamepadMappings.size();
  // Indexed by the value of the flash setting, so the order must match the enumeration, and a new
  // value there needs a name here.
  const char* const kFlashes[] = {"full", "soft", "off"};
  const core::Comfort& comfort = s.comfort;
  // The comfort part is written only if something differs from the defaults, which keeps the other
  // rows short. Once it is written, the flash and the grace signal always appear, even if just the
  // blur was changed.
  if (!(comfort == core::Comfort{})) {
    text << " flash " << kFlashes[static_cast<int>(comfort.hitFlash)]
         << (comfort.graceSignal == core::GraceSignal::kOutline ? " outline" : " blink")
         << (comfort.motionBlur ? "" : " no-blur") << (comfort.bloom ? "" : " no-bloom");
  }
  return text.str();
}

// Worked out from a fresh Settings, so rows that expect no change follow the defaults by
// themselves. Rows that spell the text out have to be edited when a default changes.
const std::string kDefaults = describe(app::Settings{});

// Splits at line breaks and drops them. Text without any characters gives an empty list, which is
// what a row without warnings expects.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    result.push_back(line);
  }
  return result;
}

}  // namespace

TEST(Settings, EachGoodLineSetsItsValueAndEachBadOneWarnsOnceNamingFileLineAndName) {
  struct Case {
    std::string text;
    std::string settings;  // describe() of the result
    // The complete list of warnings in order, compared as a whole, so an extra or a missing one
    // fails the row.
    std::vector<std::string> warnings;
  };
  const std::vector<Case> cases = {
      {"", kDefaults, {}},
      {"# only a comment\n\n   \n", kDefaults, {}},
      {"window = 800x600\n", "800x600 window scale 1.000000 vol 1/1/1 fire 341 pads 0", {}},
      {"window=800x600\nfullscreen = yes\n", "800x600 full scale 1.000000 vol 1/1/1 fire 341 pads 0", {}},
      {"fullscreen = no\n", "1280x1024 window scale 1.000000 vol 1/1/1 fire 341 pads 0", {}},
      {"render-scale = auto  # let the game choose\n", "1280x1024 full scale auto vol 1/1/1 fire 341 pads 0", {}},
      {"render-scale = 0.5\n", "1280x1024 full scale 0.500000 vol 1/1/1 fire 341 pads 0", {}},
      {"volume = 50\nmusic-volume = 0\neffects-volume = 100\nmute = on\n",
       "1280x1024 full scale 1.000000 vol 0.5/0/1 muted fire 341 pads 0", {}},
      {"key.fire = F, Right Control\n", "1280x1024 full scale 1.000000 vol 1/1/1 fire 70 345 pads 0", {}},
      {"gamepad-mapping = 03000000de2800000112000001000000,Pad #1,a:b0,b:b1\n",
       "1280x1024 full scale 1.000000 vol 1/1/1 fire 341 pads 1", {}},
      {"hit-flash = off\ngrace-signal = outline\n",
       "1280x1024 full scale 1.000000 vol 1/1/1 fire 341 pads 0 flash off outline", {}},
      {"hit-flash = FULL\nmotion-blur = off\nbloom = no\n",
       "1280x1024 full scale 1.000000 vol 1/1/1 fire 341 pads 0 flash full blink no-blur no-bloom", {}},
      // Bad lines: one warning each, the setting keeps its value.
      {"hit-flash = strobe\n", kDefaults,
       {"[Settings] my.conf:1: hit-flash: 'strobe' is not full, soft or off; the default stays"}},
      {"grace-signal = flicker\n", kDefaults,
       {"[Settings] my.conf:1: grace-signal: 'flicker' is not blink or outline; the default stays"}},
      {"bloom = lots\n", kDefaults, {"[Settings] my.conf:1: bloom: 'lots' is not on or off; the default stays"}},
      {"window = big\n", kDefaults,
       {"[Settings] my.conf:1: window: 'big' is not a size WIDTHxHEIGHT with sides of 1 to 16384; the default "
        "stays"}},
      {"\nvolume = 150\n", kDefaults, {"[Settings] my.conf:2: volume: '150' is not a volume from 0 to 100; the default stays"}},
      {"fullscreen = maybe\n", kDefaults, {"[Settings] my.conf:1: fullscreen: 'maybe' is not yes or no; the default stays"}},
      {"render-scale = 0\n", kDefaults,
       {"[Settings] my.conf:1: render-scale: '0' is not auto or a number from 0.25 to 1; the default stays"}},
      {"key.fire = Hyperspace\n", kDefaults,
       {"[Settings] my.conf:1: key.fire: 'Hyperspace' is not a list of keys ('Hyperspace' is no key name); the "
        "default stays"}},
      {"key.fire =\n", kDefaults,
       {"[Settings] my.conf:1: key.fire: '' is not a list of keys such as: W, Up; the default stays"}},
      {"key.warp = W\n", kDefaults, {"[Settings] my.conf:1: key.warp: no such action; ignored"}},
      // Escape would only pause: nothing would leave the game.
      {"key.pause = Escape\n", kDefaults,
       {"[Settings] my.conf:1: key.pause: 'Escape' would leave no key to go back or quit with; ignored"}},
      {"colour = blue\n", kDefaults, {"[Settings] my.conf:1: colour: no such setting; ignored"}},
      {"just words\n", kDefaults, {"[Settings] my.conf:1: 'just words' is not a setting (name = value); ignored"}},
      {"gamepad-mapping = nonsense\n", kDefaults,
       {"[Settings] my.conf:1: gamepad-mapping: 'nonsense' is not a mapping in SDL's game-controller format "
        "(GUID,name,a:b0,...); the default stays"}},
      {"gamepad-mapping = not-a-guid-but-thirty-two-chars!,Pad,a:b0\n", kDefaults,
       {"[Settings] my.conf:1: gamepad-mapping: 'not-a-guid-but-thirty-two-chars!,Pad,a:b0' is not a mapping in "
        "SDL's game-controller format (GUID,name,a:b0,...); the default stays"}},
      // A bad line costs only itself.
      {"volume = loud\nvolume = 20\n", "1280x1024 full scale 1.000000 vol 0.2/1/1 fire 341 pads 0",
       {"[Settings] my.conf:1: volume: 'loud' is not a volume from 0 to 100; the default stays"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Every row starts from fresh defaults, so no row can lean on what an earlier one has set.
    app::Settings settings;
    std::ostringstream warnings;
    // The text is handed over directly and no file is opened. The name "my.conf" is there for the
    // warnings to quote.
    app::readSettingsText(c.text, "my.conf", settings, warnings);
    EXPECT_EQ(describe(settings), c.settings);
    EXPECT_EQ(lines(warnings.str()), c.warnings);
  }
}

// A binding replaces the whole list of its action and does not add to it: steer-up keeps only I.
// The order of the keys is the order in the file, and steer-down, which is not mentioned, keeps S
// and Down.
TEST(Settings, BindingsReplaceTheDefaultsOfTheirActionOnly) {
  app::Settings settings;
  std::ostringstream warnings;
  app::readSettingsText("key.steer-up = I\nkey.back = Q, Escape\n", "my.conf", settings, warnings);
  EXPECT_EQ(settings.keys.keys(Action::kSteerUp), std::vector<int>{GLFW_KEY_I});
  // Escape stays among the keys for going back, so this binding is accepted without a warning.
  EXPECT_EQ(settings.keys.keys(Action::kBack), (std::vector<int>{GLFW_KEY_Q, GLFW_KEY_ESCAPE}));
  EXPECT_EQ(settings.keys.keys(Action::kSteerDown), (std::vector<int>{GLFW_KEY_S, GLFW_KEY_DOWN}));
  EXPECT_EQ(warnings.str(), "");
}

// At least one key for going back must not be taken by another action first. With Escape as the
// only such key, binding pause to it is refused as a whole, so "P, Escape" does not even bind P.
// Once Q goes back as well, the same pause binding is accepted.
TEST(Settings, ABindingThatLeavesNoKeyToGoBackKeepsTheBindingsBeforeIt) {
  struct Case {
    std::string text;
    // The keys expected once the whole text has been read, whether a line was accepted or refused.
    std::vector<int> back;
    std::vector<int> pause;
    std::string warning;  // empty for none
  };
  // The default keys for pause, which must still be there wherever a pause line is refused or the
  // text has none.
  const std::vector<int> kPauseKeys = {GLFW_KEY_P, GLFW_KEY_PAUSE};
  const std::vector<Case> cases = {
      {"key.pause = Escape\n", {GLFW_KEY_ESCAPE}, kPauseKeys,
       "my.conf:1: key.pause: 'Escape' would leave"},
      {"key.pause = P, Escape\n", {GLFW_KEY_ESCAPE}, kPauseKeys, "my.conf:1: key.pause: 'P, Escape' would leave"},
      // The menu's keys and the tongue take a press before it goes back too.
      {"key.menu-choose = Enter, Escape\n", {GLFW_KEY_ESCAPE}, kPauseKeys,
       "my.conf:1: key.menu-choose: 'Enter, Escape' would leave"},
      {"key.back = Space\n", {GLFW_KEY_ESCAPE}, kPauseKeys, "my.conf:1: key.back: 'Space' would leave"},
      {"key.back = Q\n\nkey.pause = Q\n", {GLFW_KEY_Q}, kPauseKeys, "my.conf:3: key.pause: 'Q' would leave"},
      // Another key still goes back: Escape may pause.
      {"key.back = Q, Escape\nkey.pause = Escape\n", {GLFW_KEY_Q, GLFW_KEY_ESCAPE}, {GLFW_KEY_ESCAPE}, ""},
      {"key.back = Q\nkey.pause = Escape\n", {GLFW_KEY_Q}, {GLFW_KEY_ESCAPE}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    app::Settings settings;
    std::ostringstream warnings;
    app::readSettingsText(c.text, "my.conf", settings, warnings);
    EXPECT_EQ(settings.keys.keys(Action::kBack), c.back);
    EXPECT_EQ(settings.keys.keys(Action::kPause), c.pause);
    if (c.warning.empty()) {
      EXPECT_EQ(warnings.str(), "");
    } else {
      // The list has a single entry, so a refused binding must give one warning and no more. The
      // row holds just the part that varies, and the fixed beginning and end are added here.
      EXPECT_EQ(lines(warnings.str()),
                std::vector<std::string>{"[Settings] " + c.warning + " no key to go back or quit with; ignored"});
    }
  }
}

// An absolute configuration directory is used first, and otherwise ".config" under the home
// directory. If neither gives an absolute path there is no settings path at all, and the result is
// nullopt.
TEST(Settings, ThePathFollowsTheXdgConfigDirectory) {
  struct Case {
    const char* config;
    const char* home;
    std::optional<std::string> path;
  };
  // Static so that the lookup below can read the row without capturing it, which leaves the lambda
  // usable as a plain function pointer.
  static const Case* current = nullptr;
  const std::vector<Case> cases = {
      {"/cfg", "/home/p", "/cfg/plinkastrovenor/settings.conf"},
      {nullptr, "/home/p", "/home/p/.config/plinkastrovenor/settings.conf"},
      {"", "/home/p", "/home/p/.config/plinkastrovenor/settings.conf"},
      // Relative directories do not count.
      {"cfg", "/home/p", "/home/p/.config/plinkastrovenor/settings.conf"},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "home", std::nullopt},
  };
  for (const Case& c : cases) {
    // Must be set before the path is asked for, because the lookup reads its answers through this
    // pointer.
    current = &c;
    // Stands in for the environment, so the test neither reads nor changes the real variables. Any
    // other name counts as not set.
    auto lookup = [](const char* name) -> const char* {
      return std::string(name) == "XDG_CONFIG_HOME" ? current->config
             : std::string(name) == "HOME"          ? current->home
                                                    : nullptr;
    };
    EXPECT_EQ(app::defaultSettingsPath(lookup), c.path);
  }
}

// A missing file is normal unless the player asked for it by name. Something that exists but is no
// regular file gets a warning either way. Whenever reading fails, the volume must still be the
// default of 1.
TEST(Settings, FilesThatCannotBeReadWarnOnlyWhenThePlayerNamedThemOrTheyAreBroken) {
  // The process number in the name keeps test runs that go on at the same time out of each other's
  // folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("plink-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string pipe = (folder / "pipe.conf").string();
  // The test stops here if the pipe cannot be made, since the row that uses it would then check
  // something else.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The stream is a temporary and closes at the end of this statement, so the line is on disk
  // before the file is read.
  std::ofstream(folder / "good.conf") << "volume = 10\n";
  struct Case {
    std::string path;
    // True if the player gave this path, which makes a missing file worth a warning.
    bool named;
    std::string warning;  // beginning, or empty for none
    float volume;
  };
  // The absent file appears twice and differs only in whether it was named: first silent, then
  // with a warning. The folder and the pipe are not named and must still be reported.
  const std::vector<Case> cases = {
      {(folder / "absent.conf").string(), false, "", 1.0f},
      {(folder / "absent.conf").string(), true, "[Settings] Couldn't read " + (folder / "absent.conf").string() +
                                                    ": No such file or directory; playing with the defaults\n", 1.0f},
      {folder.string(), false, "[Settings] Couldn't read " + folder.string() + ": not a regular file", 1.0f},
      // A named pipe without a writer must not hold up the start.
      {pipe, false, "[Settings] Couldn't read " + pipe + ": not a regular file", 1.0f},
      {(folder / "good.conf").string(), true, "", 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    app::Settings settings;
    std::ostringstream warnings;
    app::readSettingsFile(c.path, c.named, settings, warnings);
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // beginning. An empty expectation would match any text, which is why the next check also asks
    // whether there was a warning at all.
    EXPECT_EQ(warnings.str().rfind(c.warning, 0), 0u) << warnings.str();
    EXPECT_EQ(warnings.str().empty(), c.warning.empty()) << warnings.str();
    EXPECT_FLOAT_EQ(settings.volume.master, c.volume);
  }
  // Takes the pipe and the good file away together with the folder.
  std::filesystem::remove_all(folder);
}

// A single positional value changes nothing, so the window of the file stays. Two or more set the
// size, with fullscreen unless the third is 0. A --window option goes over the positional values
// too: 640 480 1 with --window 320x240 ends as a 320x240 window.
TEST(Settings, TheCommandLineGoesOverTheFile) {
  struct Case {
    std::string file;
    std::vector<std::string> arguments;
    std::string window;  // WxH and full/window
  };
  // The option --fullscreen changes only the mode and keeps the 800x600 from the file, while
  // --window sets the size and also leaves the fullscreen mode that the file asked for.
  const std::vector<Case> cases = {
      {"window = 800x600\n", {}, "800x600 window"},
      // The positional form keeps its own defaults: two values are fullscreen.
      {"window = 800x600\n", {"640", "480"}, "640x480 full"},
      {"window = 800x600\n", {"640", "480", "0"}, "640x480 window"},
      {"window = 800x600\n", {"640"}, "800x600 window"},
      {"window = 800x600\n", {"--fullscreen"}, "800x600 full"},
      {"fullscreen = yes\n", {"--window", "320x240"}, "320x240 window"},
      {"", {"640", "480", "1", "--window", "320x240"}, "320x240 window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    app::Settings settings;
    std::ostringstream warnings;
    app::readSettingsText(c.file, "my.conf", settings, warnings);
    // Takes in whatever is printed while the options are read and applied. The text is not
    // compared here.
    plinktest::CaptureStream out;
    // The result is an optional error, so false means that the arguments were accepted.
    EXPECT_FALSE(app::applyCommandLine(app::parseOptions(c.arguments), settings));
    EXPECT_EQ(std::to_string(settings.window.width) + "x" + std::to_string(settings.window.height) +
                  (settings.window.fullscreen ? " full" : " window"),
              c.window);
  }
  app::Settings settings;
  plinktest::CaptureStream out;
  // The positional width "abc" is no number. The error must come back even though the options
  // before it are valid.
  const auto options = app::parseOptions({"--mute", "--render-scale", "auto", "abc", "600"});
  const auto error = app::applyCommandLine(options, settings);
  ASSERT_TRUE(error);
  // Compared letter for letter, so the wording, odd as it is, cannot change without this test
  // being changed too.
  EXPECT_EQ(error->message, "ERROR: Could not parse first element, tr again!");
  // The same options without the positional values must go through, and then both of them must
  // have taken effect.
  EXPECT_TRUE(app::applyCommandLine(app::parseOptions({"--mute", "--render-scale", "auto"}), settings) ==
              std::nullopt);
  EXPECT_TRUE(settings.volume.muted);
  EXPECT_TRUE(settings.window.automaticRenderScale);
}

// The launcher's automatic render scale is only a starting point: the
// settings file and the command line, read after it, go over it.
TEST(Settings, TheLauncherRenderScaleYieldsToTheFileAndTheCommandLine) {
  struct Case {
    const char* launcher;  // nullptr: the variable is not set
    std::string file;
    std::vector<std::string> arguments;
    // The scale that wins, written either as "auto" or in the six-decimal form of to_string, to
    // match how the result is turned into text below.
    std::string scale;
    bool warned;
  };
  // A bad launcher value leaves the scale at its default of 1 and gives one warning. The row with
  // all three sources shows the ranking: the launcher says 0.5, the file 0.75 and the command line
  // auto, and auto wins.
  const std::vector<Case> cases = {
      {nullptr, "", {}, std::to_string(1.0f), false},
      {"auto", "", {}, "auto", false},
      {"0.5", "", {}, std::to_string(0.5f), false},
      {"auto", "render-scale = 0.75\n", {}, std::to_string(0.75f), false},
      {"auto", "render-scale = 1\n", {}, std::to_string(1.0f), false},
      {"auto", "", {"--render-scale", "0.25"}, std::to_string(0.25f), false},
      {"0.5", "render-scale = 0.75\n", {"--render-scale", "auto"}, "auto", false},
      {"half", "", {}, std::to_string(1.0f), true},
      {"", "", {}, std::to_string(1.0f), true},
  };
  for (const Case& c : cases) {
    // A variable that is not set is a null pointer here, and a std::string must not be built from
    // one, so the trace shows a placeholder.
    SCOPED_TRACE(std::string(c.launcher ? c.launcher : "(unset)") + " | " + c.file);
    app::Settings settings;
    std::ostringstream warnings;
    // The order of the three calls is what makes the ranking, since each writes over what the one
    // before it has set. With the launcher applied last, its value would hide the player's own
    // choice.
    app::applyLauncherRenderScale(c.launcher, settings, warnings);
    app::readSettingsText(c.file, "my.conf", settings, warnings);
    plinktest::CaptureStream out;
    EXPECT_FALSE(app::applyCommandLine(app::parseOptions(c.arguments), settings));
    EXPECT_EQ(settings.window.automaticRenderScale ? std::string("auto") : std::to_string(settings.window.renderScale),
              c.scale);
    // The file texts and arguments in the table are valid, so a warning can only come from the
    // launcher's value.
    EXPECT_EQ(lines(warnings.str()).size(), c.warned ? 1u : 0u) << warnings.str();
    if (c.warned) {
      // Names the variable where a file warning names the file and line. The launcher text is
      // joined in here, so a row marked as warned must have one that is not null.
      EXPECT_EQ(warnings.str(), std::string("[Settings] PLINKASTROVENOR_RENDER_SCALE: '") + c.launcher +
                                    "' is not auto or a number from 0.25 to 1; the default stays\n");
    }
  }
}
