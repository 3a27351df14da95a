// The key table: each press changes its toggle and reports; releases and
// repeats do nothing.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppWorld.h"
#include "CaptureStdout.h"
#include "app/Window.h"
#include "core/Toggles.h"
#include "input/KeyCallback.h"

namespace core = plinkastrovenor::core;

namespace input = plinkastrovenor::input;
using plinktest::appWorld;

namespace {

class KeyCallback : public testing::Test {
 protected:
  void SetUp() override { core::resetToggles(); }
  void TearDown() override {
    core::resetToggles();
    glfwSetWindowShouldClose(appWorld().window.handle, GLFW_FALSE);
  }
  // Presses the keys in turn; the last menu key one stood for is kept.
  std::string press(const std::vector<int>& keys, int action = GLFW_PRESS) {
    plinktest::CaptureStream out;
    GLFWwindow* const gameWindow = appWorld().window.handle;
    for (int key : keys) {
      if (const core::MenuKey menuKey = input::keyCallback(gameWindow, key, 0, action, 0); menuKey != core::kMenuKeyNone) {
        menuKey_ = menuKey;
      }
    }
    return out.text();
  }

  int32_t menuKey_ = core::kMenuKeyNone;
};

}  // namespace

TEST_F(KeyCallback, FunctionKeysCycleTheirToggles) {
  EXPECT_EQ(press({GLFW_KEY_F3, GLFW_KEY_F3, GLFW_KEY_F3}),
            "F3 pressed - change rendermode to 1.\nF3 pressed - change rendermode to 2.\n"
            "F3 pressed - change rendermode to 0.\n");
  EXPECT_EQ(core::renderMode, 0);

  struct Case {
    int key;
    std::string output;
    const int32_t* toggle;
    int32_t value;
  };
  const std::vector<Case> cases = {
      {GLFW_KEY_F4, "F4 pressed - change texture-sampling-quality to 0.\n", &core::textureSamplingQuality, 0},
      {GLFW_KEY_F4, "F4 pressed - change texture-sampling-quality to 1.\n", &core::textureSamplingQuality, 1},
      {GLFW_KEY_F5, "F5 pressed - change mip mapping-quality to 1.\n", &core::mipMappingQuality, 1},
      {GLFW_KEY_F5, "F5 pressed - change mip mapping-quality to 2.\n", &core::mipMappingQuality, 2},
      {GLFW_KEY_F5, "F5 pressed - change mip mapping-quality to 0.\n", &core::mipMappingQuality, 0},
      {GLFW_KEY_F6, "F6 pressed - show bloom: 0.\n", &core::showBloom, 0},
      {GLFW_KEY_F7, "F7 pressed - show motion blur: 0.\n", &core::showMotionBlur, 0},
      {GLFW_KEY_F9, "F9 pressed - Blending: 0.\n", &core::blending, 0},
      {GLFW_KEY_F9, "F9 pressed - Blending: 1.\n", &core::blending, 1},
      {GLFW_KEY_UP, "arrow up pressed.\n", &menuKey_, core::kMenuKeyUp},
      {GLFW_KEY_DOWN, "arrow down pressed.\n", &menuKey_, core::kMenuKeyDown},
      {GLFW_KEY_ENTER, "enter key pressed.\n", &menuKey_, core::kMenuKeyEnter},
      {GLFW_KEY_SPACE, "space bar pressed.\n", &menuKey_, core::kMenuKeySpace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    EXPECT_EQ(press({c.key}), c.output);
    EXPECT_EQ(*c.toggle, c.value);
  }
}

TEST_F(KeyCallback, F1F2AndF8ReportBeforeTheChange) {
  EXPECT_EQ(press({GLFW_KEY_F1}), "F1 pressed.\n");
  core::frameTimeTimer = 1.5f;
  EXPECT_EQ(press({GLFW_KEY_F2}), "F2 pressed.\n");
  EXPECT_TRUE(core::printFrameTimes);
  EXPECT_EQ(core::frameTimeTimer, 0.0f);
  // F8 reports the value it had and ends no line.
  EXPECT_EQ(press({GLFW_KEY_F8}), "F8 pressed - viewfrustum culling: 1");
  EXPECT_FALSE(core::viewFrustumCulling);
  EXPECT_EQ(press({GLFW_KEY_F8}), "F8 pressed - viewfrustum culling: 0");
  EXPECT_TRUE(core::viewFrustumCulling);
}

TEST_F(KeyCallback, OnlyPressesCountAndTheLastMenuKeyWins) {
  EXPECT_EQ(press({GLFW_KEY_F3, GLFW_KEY_ESCAPE, GLFW_KEY_UP}, GLFW_REPEAT), "");
  EXPECT_EQ(press({GLFW_KEY_F3, GLFW_KEY_ESCAPE}, GLFW_RELEASE), "");
  EXPECT_EQ(core::renderMode, 0);
  EXPECT_FALSE(glfwWindowShouldClose(appWorld().window.handle));
  EXPECT_EQ(press({GLFW_KEY_A, GLFW_KEY_LEFT_CONTROL, GLFW_KEY_UNKNOWN}), "");

  EXPECT_EQ(menuKey_, core::kMenuKeyNone);
  press({GLFW_KEY_UP, GLFW_KEY_ENTER});
  EXPECT_EQ(menuKey_, core::kMenuKeyEnter);
}

TEST_F(KeyCallback, EscapeAsksTheWindowToClose) {
  EXPECT_EQ(press({GLFW_KEY_ESCAPE}), "");
  EXPECT_TRUE(glfwWindowShouldClose(appWorld().window.handle));
}
