// What the usage summary and the version line say.
#include <gtest/gtest.h>

#include <string>

#include "app/Usage.h"

TEST(Usage, SummaryNamesOptionsArgumentsControlsFilesAndExitStatus) {
  const std::string text = plinkastrovenor::app::usageText();
  for (const char* part :
       {"Usage: plinkastrovenor [options] [width height [fullscreen]]", "-h, --help", "-V, --version",
        "--window WxH", "--fullscreen", "--render-scale S", "--mute", "--config FILE", "settings.conf", "Controls",
        "Back", "Left Control", "Escape", "P, Pause", "arrow keys", "F11", "Files", "highscore.txt", "last-run.log", "XDG_STATE_HOME", "examples/settings.conf", "Shader/", "Resources/",
        "Exit status", "2 for an unknown option"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(text.back(), '\n');
}

TEST(Usage, VersionIsOneLineWithTheProjectVersion) {
  EXPECT_EQ(plinkastrovenor::app::versionText(), std::string("plinkastrovenor ") + PLINK_VERSION + "\n");
}
