// Extra gamepad mappings from the settings file reach GLFW, and one it
// turns away is named.
// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/GamepadMappings.h"

namespace app = plinkastrovenor::app;

TEST(GamepadMappings, GoodMappingsAreTakenAndABadOneIsNamedWithGlfwsReason) {
  const std::vector<app::Settings::GamepadMapping> mappings = {
      {"my.conf:1", "03000000de2800000112000001000000,Test Pad,a:b0,b:b1,x:b2,y:b3,start:b7,leftx:a0,lefty:a1,"
                    "platform:Linux"},
      // GLFW reads a line that starts with a hex digit, and finds its GUID short.
      {"my.conf:2", "0300,Broken Pad,a:b0"},
      {"my.conf:3", "03000000de2800000212000001000000,Other Pad,a:b0,platform:Linux"},
  };
  std::ostringstream warnings;
  EXPECT_EQ(app::addGamepadMappings(mappings, warnings), 2);
  const std::string text = warnings.str();
  EXPECT_EQ(text.rfind("[Settings] my.conf:2: gamepad-mapping: ", 0), 0u) << text;
  EXPECT_NE(text.find("; ignored\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("my.conf:1"), std::string::npos) << text;
  EXPECT_EQ(text.find("my.conf:3"), std::string::npos) << text;
}
