// What the usage summary and the version line say.
#include <gtest/gtest.h>

#include <string>

#include <GLFW/glfw3.h>

#include "app/Usage.h"

// Checks the generated usage and version text by searching for fragments, so the wording between
// them can change freely. The call without arguments covers the default keys, and the call with
// bindings and a layout callback covers rebound keys. The tests share no state.
TEST(Usage, SummaryNamesOptionsArgumentsControlsFilesAndExitStatus) {
  const std::string text = plinkastrovenor::app::usageText();
  for (const char* part :
       {"Usage: plinkastrovenor [options] [width height [fullscreen]]", "-h, --help", "-V, --version",
        "--window WxH", "--fullscreen", "--render-scale S", "--mute", "--config FILE", "settings.conf", "Controls",
        "Back", "Left Control", "Escape", "P, Pause", "W A S D, Up Left Down Right", "F11", "Files", "highscore.txt", "last-run.log", "XDG_STATE_HOME", "examples/settings.conf", "Shader/", "Resources/",
        "Exit status", "2 for an unknown option"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(text.back(), '\n');
}

TEST(Usage, VersionIsOneLineWithTheProjectVersion) {
  // Starting from a std::string makes + join the pieces, which two bare literals could not do.
  EXPECT_EQ(plinkastrovenor::app::versionText(), std::string("plinkastrovenor ") + PLINK_VERSION + "\n");
}

TEST(Usage, TheControlsNameTheBoundKeysAsTheLayoutNamesThem) {
  namespace input = plinkastrovenor::input;
  input::KeyBindings keys;
  keys.bind(input::Action::kFire, {GLFW_KEY_F});
  keys.bind(input::Action::kPause, {GLFW_KEY_K});
  // An AZERTY layout: the key in Q's place types "a", in M's place ",".
  const input::LayoutKeyName azerty = [](int key) -> const char* {
    // Returning nullptr stands for a key the layout has no name for.
    switch (key) {
      case GLFW_KEY_Q: return "a";
      case GLFW_KEY_A: return "q";
      case GLFW_KEY_W: return "z";
      case GLFW_KEY_M: return ",";
      case GLFW_KEY_F: return "f";
      case GLFW_KEY_K: return "k";
      default: return nullptr;
    }
  };
  const std::string text = plinkastrovenor::app::usageText(keys, azerty);
  // W and A come out as Z and Q, while S, D and the Shift keys get nullptr and keep their built-in
  // names. The spaces after the comma tie it to the key column.
  for (const char* part : {"  F                     A ", "  K                     Start", "  ,     ", "Z Q S D, Up Left Down Right",
                           "Left Shift, Right Shift"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  }
  // The first test finds this name under the default keys, so its absence shows that bind replaced
  // the old key.
  EXPECT_EQ(text.find("Left Control"), std::string::npos) << "fire is no longer on it";
}
