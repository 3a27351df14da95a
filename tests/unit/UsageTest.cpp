// The informational arguments and what they print.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Usage.h"

using plinkastrovenor::app::findInformationRequest;
using plinkastrovenor::app::InformationRequest;

TEST(Usage, HelpOrVersionAnywhereAndTheFirstWins) {
  struct Case {
    std::vector<std::string> arguments;
    InformationRequest expected;
  };
  const std::vector<Case> cases = {
      {{}, InformationRequest::kNone},
      {{"800", "600", "0"}, InformationRequest::kNone},
      {{"--help"}, InformationRequest::kHelp},
      {{"--version"}, InformationRequest::kVersion},
      {{"800", "600", "0", "--help"}, InformationRequest::kHelp},
      {{"abc", "--version"}, InformationRequest::kVersion},
      {{"--version", "--help"}, InformationRequest::kVersion},
      {{"--help", "--version"}, InformationRequest::kHelp},
      // Only the exact words: anything else keeps the window settings' rules.
      {{"--helpx"}, InformationRequest::kNone},
      {{"-h"}, InformationRequest::kNone},
      {{"--HELP"}, InformationRequest::kNone},
      {{" --version"}, InformationRequest::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    EXPECT_EQ(findInformationRequest(c.arguments), c.expected);
  }
}

TEST(Usage, SummaryNamesArgumentsControlsFilesAndExitStatus) {
  const std::string text = plinkastrovenor::app::usageText();
  for (const char* part : {"Usage: plinkastrovenor [width height [fullscreen]]", "--version", "Controls", "Back",
                           "Left Control", "Escape", "Files", "highscore.txt", "Shader/", "Resources/",
                           "Exit status"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(text.back(), '\n');
}

TEST(Usage, VersionIsOneLineWithTheProjectVersion) {
  EXPECT_EQ(plinkastrovenor::app::versionText(), std::string("plinkastrovenor ") + PLINK_VERSION + "\n");
}
