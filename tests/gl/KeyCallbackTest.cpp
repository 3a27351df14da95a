// The key table: each press changes its setting and reports; releases and
// repeats do nothing.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AppWorld.h"
#include "CaptureStdout.h"
#include "app/Window.h"
#include "core/FrameTimeReport.h"
#include "core/RenderSettings.h"
#include "input/KeyCallback.h"

namespace core = plinkastrovenor::core;

namespace input = plinkastrovenor::input;
using plinktest::appWorld;

namespace {

// Calls the key callback directly, without GLFW's event queue, and compares the captured text and
// the changed fields with what each key should do. Every test gets fresh settings and frame times,
// but the window is shared with the rest of the process. Within a test the presses add up, so the
// order of the expectations matters.
class KeyCallback : public testing::Test {
 protected:
  // Escape sets the close flag on the shared window. Left set, it would fail the later check that
  // a released or repeated Escape leaves the window open.
  void TearDown() override { glfwSetWindowShouldClose(window, GLFW_FALSE); }
  // Presses the keys in turn.
  std::string press(const std::vector<int>& keys, int action = GLFW_PRESS) {
    // One capture spans all the keys, so their lines come back joined in press order.
    plinktest::CaptureStream out;
    for (int key : keys) {
      input::keyCallback(window, key, 0, action, 0, {settings_, frameTimes_});
    }
    return out.text();
  }

  GLFWwindow* const window = appWorld().window.handle;
  core::RenderSettings settings_;
  core::FrameTimeReport frameTimes_;
};

}  // namespace

TEST_F(KeyCallback, FunctionKeysCycleTheirSettings) {
  // Three presses walk the whole cycle from the default lit mode: 1, 2, then back to 0.
  const struct {
    const char* output;
    core::RenderMode mode;
  } modes[] = {{"F3 pressed - change rendermode to 1.\n", core::RenderMode::kWireframe},
               {"F3 pressed - change rendermode to 2.\n", core::RenderMode::kCollisionShapes},
               {"F3 pressed - change rendermode to 0.\n", core::RenderMode::kLit}};
  for (const auto& m : modes) {
    EXPECT_EQ(press({GLFW_KEY_F3}), m.output);
    EXPECT_EQ(settings_.renderMode, m.mode);
  }

  struct Case {
    int key;
    std::string output;
    std::function<int32_t()> value;
    int32_t expected;
  };
  const auto textureSampling = [this] { return settings_.textureSampling; };
  const auto mipMapping = [this] { return settings_.mipMapping; };
  const auto blending = [this] { return int32_t{settings_.blending}; };
  // Rows for the same key build on each other: F5 goes 1, 2, 0, so reordering or dropping one
  // breaks those after it.
  const std::vector<Case> cases = {
      {GLFW_KEY_F4, "F4 pressed - change texture-sampling-quality to 0.\n", textureSampling, 0},
      {GLFW_KEY_F4, "F4 pressed - change texture-sampling-quality to 1.\n", textureSampling, 1},
      {GLFW_KEY_F5, "F5 pressed - change mip mapping-quality to 1.\n", mipMapping, 1},
      {GLFW_KEY_F5, "F5 pressed - change mip mapping-quality to 2.\n", mipMapping, 2},
      {GLFW_KEY_F5, "F5 pressed - change mip mapping-quality to 0.\n", mipMapping, 0},
      {GLFW_KEY_F6, "F6 pressed - show bloom: 0.\n", [this] { return int32_t{settings_.bloom}; }, 0},
      {GLFW_KEY_F7, "F7 pressed - show motion blur: 0.\n", [this] { return int32_t{settings_.motionBlur}; }, 0},
      {GLFW_KEY_F9, "F9 pressed - Blending: 0.\n", blending, 0},
      {GLFW_KEY_F9, "F9 pressed - Blending: 1.\n", blending, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    EXPECT_EQ(press({c.key}), c.output);
    EXPECT_EQ(c.value(), c.expected);
  }
}

TEST_F(KeyCallback, F1F2AndF8ReportBeforeTheChange) {
  EXPECT_EQ(press({GLFW_KEY_F1}), "F1 pressed.\n");
  // A nonzero wait makes the reset to 0 by F2 visible.
  frameTimes_.untilNextLine = 1.5f;
  EXPECT_EQ(press({GLFW_KEY_F2}), "F2 pressed.\n");
  EXPECT_TRUE(frameTimes_.printing);
  EXPECT_EQ(frameTimes_.untilNextLine, 0.0f);
  // F8 reports the value it had and ends no line.
  EXPECT_EQ(press({GLFW_KEY_F8}), "F8 pressed - viewfrustum culling: 1");
  EXPECT_FALSE(settings_.viewFrustumCulling);
  // Prints the 0 left by the first press, then turns culling back on.
  EXPECT_EQ(press({GLFW_KEY_F8}), "F8 pressed - viewfrustum culling: 0");
  EXPECT_TRUE(settings_.viewFrustumCulling);
}

TEST_F(KeyCallback, SinglePressesAreReported) {
  const std::pair<input::Action, const char*> cases[] = {
      {input::Action::kMenuUp, "arrow up pressed.\n"},
      {input::Action::kMenuDown, "arrow down pressed.\n"},
      {input::Action::kMenuChoose, "enter key pressed.\n"},
      {input::Action::kTongue, "space bar pressed.\n"},
      {input::Action::kFire, ""},
  };
  // Here press is the action from the table and hides the fixture's method; reportPress gets it
  // directly, with no key involved.
  for (const auto& [press, line] : cases) {
    plinktest::CaptureStream out;
    input::reportPress(press);
    EXPECT_EQ(out.text(), line);
  }
}

TEST_F(KeyCallback, OnlyPressesOfItsOwnKeysCount) {
  EXPECT_EQ(press({GLFW_KEY_F3, GLFW_KEY_ESCAPE, GLFW_KEY_UP}, GLFW_REPEAT), "");
  EXPECT_EQ(press({GLFW_KEY_F3, GLFW_KEY_ESCAPE}, GLFW_RELEASE), "");
  // Escape prints nothing even when it acts, so empty output proves little; the mode and the close
  // flag are checked as well.
  EXPECT_EQ(settings_.renderMode, core::RenderMode::kLit);
  EXPECT_FALSE(glfwWindowShouldClose(window));
  EXPECT_EQ(press({GLFW_KEY_A, GLFW_KEY_LEFT_CONTROL, GLFW_KEY_UNKNOWN, GLFW_KEY_UP, GLFW_KEY_SPACE}), "");
}

TEST_F(KeyCallback, EscapeAsksTheWindowToClose) {
  EXPECT_EQ(press({GLFW_KEY_ESCAPE}), "");
  EXPECT_TRUE(glfwWindowShouldClose(window));
}
