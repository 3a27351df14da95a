// The settings file's writer: changes in place, everything else kept, the
// file replaced whole, and one line when it cannot be written.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/SettingsWriter.h"
#include "core/WarningLines.h"

namespace app = plinkastrovenor::app;
namespace core = plinkastrovenor::core;
namespace fs = std::filesystem;
using plinkastrovenor::input::Action;

namespace {

// Exercises settings writing at three levels: withSettings edits text in memory, writeSettingsFile
// replaces a file on disk, and SettingsWriter turns failed writes into one warning. Tests that
// write settings files work in a folder made fresh for each of them. Lines built by the writer's
// helpers are fed back through readSettingsText, which holds writer and reader to one format, and
// the example file is read the same way and compared with a default Settings. The final test
// covers copying warning lines to a log.
std::string contentsOf(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SettingsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep parallel test processes, and the tests within one
    // process, out of each other's folders.
    folder_ = fs::temp_directory_path() / ("plink-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers of an earlier run that had the same process id and ended before TearDown.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    // Removing entries needs write and search rights on the folder, so the owner's rights come
    // back first. The error_code overloads report failure without throwing, so cleanup cannot fail
    // a test.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder_, ignored);
  }
  // Iteration order is unspecified, so callers compare a one-name list or just the count. Names
  // starting with a dot are listed too, which would expose a hidden temporary file.
  std::vector<std::string> filesIn(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
  fs::path folder_;
};

}  // namespace

TEST(SettingsWriter, ChangesGoInPlaceAndEveryOtherLineStays) {
  struct Case {
    const char* what;
    std::string before;
    std::vector<app::SettingLine> changes;
    std::string after;
  };
  // Each case pins one rule of the text edit. With "volume = 10" and "volume = 20" and a change to
  // 30, only the second line becomes 30. A name not found as a setting is appended at the end, a
  // missing final line end is supplied, and the three spaces before a trailing comment become two.
  const std::vector<Case> cases = {
      {"an empty file gets the line", "", {{"effects-volume", "40"}}, "effects-volume = 40\n"},
      {"a setting changed in place", "# mine\nvolume = 80\nmute = no\n", {{"volume", "50"}},
       "# mine\nvolume = 50\nmute = no\n"},
      {"comments, blank lines and unknown lines kept",
       "# my settings\n\nfuture-setting = 3\njust words\n  # indented\nbloom = on\n", {{"bloom", "off"}},
       "# my settings\n\nfuture-setting = 3\njust words\n  # indented\nbloom = off\n"},
      {"a comment after the value kept", "hit-flash = full   # I like it bright\n", {{"hit-flash", "off"}},
       "hit-flash = off  # I like it bright\n"},
      {"the last of two lines set, as the reader takes it", "volume = 10\nvolume = 20\n", {{"volume", "30"}},
       "volume = 10\nvolume = 30\n"},
      {"a commented-out setting stays a comment", "# volume = 10\n", {{"volume", "30"}},
       "# volume = 10\nvolume = 30\n"},
      {"a gamepad mapping with '#' in its value untouched", "gamepad-mapping = 0300,Pad #1,a:b0\n",
       {{"key.fire", "F"}}, "gamepad-mapping = 0300,Pad #1,a:b0\nkey.fire = F\n"},
      {"a last line without a line end", "mute = yes", {{"mute", "no"}}, "mute = no\n"},
      {"several changes at once", "key.fire = LeftControl\n", {{"key.fire", "F"}, {"hit-flash", "off"}},
       "key.fire = F\nhit-flash = off\n"},
      {"a name that only starts like a setting is another", "volumes = 3\n", {{"volume", "30"}},
       "volumes = 3\nvolume = 30\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(app::withSettings(c.before, c.changes), c.after);
  }
}

// Guards against the writer producing a spelling the reader rejects or rounds to something else.
TEST(SettingsWriter, WhatItWritesReadsBackAsTheSameSettings) {
  app::Settings settings;
  settings.window = {1024, 768, false};
  settings.window.renderScale = 0.75f;
  settings.volume.effects = 0.4f;
  settings.volume.muted = true;
  settings.comfort = {core::HitFlash::kOff, core::GraceSignal::kOutline, false, false};
  settings.keys.bind(Action::kFire, {GLFW_KEY_F, GLFW_KEY_RIGHT_CONTROL});
  settings.keys.bind(Action::kBoost, {GLFW_KEY_KP_0, GLFW_KEY_SEMICOLON});
  // The order matters here: the checks below pick entries 3 and 9 by index.
  const std::vector<app::SettingLine> lines = {
      app::windowLine(settings),          app::fullscreenLine(settings),     app::renderScaleLine(settings),
      app::volumeLine("effects-volume", settings.volume.effects), app::muteLine(settings),
      app::hitFlashLine(settings),        app::graceSignalLine(settings),    app::motionBlurLine(settings),
      app::bloomLine(settings),           app::keyLine(settings, Action::kFire),
      app::keyLine(settings, Action::kBoost)};
  // Several keys for one action share a line, separated by a comma and a space.
  EXPECT_EQ(lines[9], (app::SettingLine{"key.fire", "F, RightControl"}));
  // Volumes are fractions in memory and whole percentages in the file, so 0.4 is written as 40 and
  // must read back as 0.4.
  EXPECT_EQ(lines[3], (app::SettingLine{"effects-volume", "40"}));

  app::Settings read;
  std::ostringstream warnings;
  app::readSettingsText(app::withSettings("", lines), "written", read, warnings);
  // Silence means the reader recognised every name and accepted every value.
  EXPECT_EQ(warnings.str(), "");
  EXPECT_EQ(read.window.width, 1024);
  EXPECT_FALSE(read.window.fullscreen);
  EXPECT_FLOAT_EQ(read.window.renderScale, 0.75f);
  EXPECT_FLOAT_EQ(read.volume.effects, 0.4f);
  EXPECT_TRUE(read.volume.muted);
  EXPECT_TRUE(read.comfort == settings.comfort);
  EXPECT_EQ(read.keys.keys(Action::kFire), settings.keys.keys(Action::kFire));
  EXPECT_EQ(read.keys.keys(Action::kBoost), settings.keys.keys(Action::kBoost));
}

TEST_F(SettingsFolder, TheFileIsReplacedWholeAndKeepsItsModeAndNothingElseIsLeft) {
  const fs::path file = folder_ / "settings.conf";
  // The unnamed stream is closed at the end of this statement, so the text is on disk before the
  // mode is changed and the writer runs.
  std::ofstream(file) << "# the player's own words\nvolume = 80\n";
  ::chmod(file.c_str(), 0640);
  // An empty optional means success.
  ASSERT_EQ(app::writeSettingsFile(file.string(), {{"volume", "50"}}), std::nullopt);
  EXPECT_EQ(contentsOf(file), "# the player's own words\nvolume = 50\n");
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  // Masking with 0777 drops the file type bits that st_mode also carries. A replacement created
  // under the common umask of 022 would show 0644 here unless the writer carried the old mode
  // over.
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  // An exact list, so a temporary file left beside the settings would fail it.
  EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"settings.conf"});
}

TEST_F(SettingsFolder, AMissingFileAndItsFoldersAreMade) {
  // Neither of the two folder levels exists yet, and the absent file has to behave like an empty
  // one.
  const fs::path file = folder_ / "config" / "plinkastrovenor" / "settings.conf";
  ASSERT_EQ(app::writeSettingsFile(file.string(), {{"hit-flash", "off"}}), std::nullopt);
  EXPECT_EQ(contentsOf(file), "hit-flash = off\n");
}

TEST_F(SettingsFolder, ALinkedFileIsWrittenWhereTheLinkLeads) {
  const fs::path real = folder_ / "dotfiles-settings.conf";
  const fs::path link = folder_ / "settings.conf";
  std::ofstream(real) << "# kept in my dotfiles\n";
  fs::create_symlink(real, link);
  ASSERT_EQ(app::writeSettingsFile(link.string(), {{"bloom", "off"}}), std::nullopt);
  // Renaming a new file onto the link's own path would put a regular file in its place and leave
  // the target unchanged.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(contentsOf(real), "# kept in my dotfiles\nbloom = off\n");
}

TEST_F(SettingsFolder, AFileThatCannotBeWrittenSaysWhyOnceAndStaysAsItWas) {
  struct Case {
    const char* what;
    // Sets up the obstacle in the given folder and returns the path the writer is to be given.
    std::function<fs::path(const fs::path&)> make;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"read-only",
       [](const fs::path& folder) {
         const fs::path file = folder / "settings.conf";
         // Renaming over a file needs write permission on its folder, not on the file, so this
         // refusal has to come from looking at the file's own mode.
         std::ofstream(file) << "volume = 80\n";
         ::chmod(file.c_str(), 0444);
         return file;
       },
       "the file is read-only"},
      {"a folder where the file should be",
       [](const fs::path& folder) {
         fs::create_directories(folder / "settings.conf");
         return folder / "settings.conf";
       },
       "not a regular file"},
      {"a link to nowhere",
       [](const fs::path& folder) {
         // The target is never created, so the link exists but resolves to nothing.
         fs::create_symlink(folder / "gone.conf", folder / "settings.conf");
         return folder / "settings.conf";
       },
       "the link leads nowhere (No such file or directory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one folder and one file name, so each starts by wiping what the last one
    // left.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    const fs::path file = c.make(folder_);
    // is_regular_file follows links and is false for the folder and the dangling link, which have
    // no contents to compare.
    const std::string before = fs::is_regular_file(file) ? contentsOf(file) : "";
    std::ostringstream warnings;
    app::SettingsWriter writer(file.string(), warnings);
    EXPECT_FALSE(writer.keep({{"volume", "50"}}));
    // The second call must fail as well but add no text: the comparison below covers the whole
    // stream, so a repeated warning would show.
    EXPECT_FALSE(writer.keep({{"volume", "40"}}));
    EXPECT_EQ(warnings.str(), "[Settings] Couldn't write " + file.string() + ": " + c.reason +
                                  "; the change lasts for this run only\n");
    if (fs::is_regular_file(file)) {
      EXPECT_EQ(contentsOf(file), before);
    }
    // The one entry is the obstacle itself; a dangling link still counts as an entry.
    EXPECT_EQ(filesIn(folder_).size(), 1u) << "no temporary file is left";
  }
}

TEST(SettingsWriter, WithoutAHomeChangesLastForTheRunAndThatIsSaidOnce) {
  std::ostringstream warnings;
  // No path at all, as opposed to one that cannot be written: keep still returns false each time,
  // with a warning of its own wording.
  app::SettingsWriter writer(std::nullopt, warnings);
  EXPECT_FALSE(writer.keep({{"volume", "50"}}));
  EXPECT_FALSE(writer.keep({{"volume", "40"}}));
  EXPECT_EQ(warnings.str(), "[Settings] No home directory to keep the settings in; changes last for this run only\n");
}

TEST(SettingsWriter, TheExampleFileListsEverySettingWithItsDefault) {
  const std::string example = contentsOf(fs::path(PLINK_SOURCE_DIR) / "dist" / "settings.conf");
  // contentsOf returns an empty string for a file it cannot open, so a wrong path stops the test
  // here.
  ASSERT_FALSE(example.empty());
  app::Settings read;
  read.window.width = 1;  // the example must set it back
  read.comfort.bloom = false;
  std::ostringstream warnings;
  app::readSettingsText(example, "settings.conf", read, warnings);
  EXPECT_EQ(warnings.str(), "");
  const app::Settings defaults;
  EXPECT_EQ(read.window.width, defaults.window.width);
  EXPECT_EQ(read.window.height, defaults.window.height);
  EXPECT_EQ(read.window.fullscreen, defaults.window.fullscreen);
  EXPECT_TRUE(read.comfort == defaults.comfort);
  for (const char* name : {"window", "fullscreen", "render-scale", "volume", "music-volume", "effects-volume", "mute",
                           "hit-flash", "grace-signal", "motion-blur", "bloom"}) {
    // The leading line end ties the name to the start of a line; otherwise "volume = " would also
    // be found inside "music-volume = ". It also means none of these settings can stand on the
    // file's first line.
    EXPECT_NE(example.find(std::string("\n") + name + " = "), std::string::npos) << name;
  }
  EXPECT_NE(example.find("# gamepad-mapping = "), std::string::npos) << "none by default, shown as a comment";
  // Every action's line, with the keys it has by default.
  for (size_t a = 0; a < plinkastrovenor::input::kActionCount; ++a) {
    // The cast relies on the actions being numbered from 0 without gaps up to kActionCount.
    const auto action = static_cast<Action>(a);
    const app::SettingLine line = app::keyLine(defaults, action);
    // The closing line end makes this a match of the whole line, so a comment after the keys would
    // fail it.
    EXPECT_NE(example.find("\n" + line.name + " = " + line.value + "\n"), std::string::npos) << line.name;
    EXPECT_EQ(read.keys.keys(action), defaults.keys.keys(action)) << line.name;
  }
}

TEST(WarningLines, WarningsAlsoReachALogFileButNotATerminalOrAPipe) {
  std::ostringstream errors, log;
  {
    // The last argument decides whether lines go to the log besides the error stream. Both objects
    // end with this block, before the streams are read.
    plinkastrovenor::core::WarningLines both(errors, log, true);
    both << "[Settings] one" << std::endl;
    plinkastrovenor::core::WarningLines errorsOnly(errors, log, false);
    errorsOnly << "[Settings] two" << std::endl;
  }
  EXPECT_EQ(errors.str(), "[Settings] one\n[Settings] two\n");
  EXPECT_EQ(log.str(), "[Settings] one\n");

  const fs::path file = fs::temp_directory_path() / ("plink-log-" + std::to_string(::getpid()));
  const int logFile = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  // The errors go to a pipe and the log is a regular file, so the log would otherwise miss them.
  EXPECT_TRUE(plinkastrovenor::core::alsoLogTo(pipeEnds[1], logFile));
  // Here the would-be log is a pipe rather than a file.
  EXPECT_FALSE(plinkastrovenor::core::alsoLogTo(pipeEnds[1], pipeEnds[1]));
  // With errors already redirected into the log, copying them would put each line there twice.
  EXPECT_FALSE(plinkastrovenor::core::alsoLogTo(logFile, logFile)) << "both already go to the log";
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
  ::close(logFile);
  fs::remove(file);
}
