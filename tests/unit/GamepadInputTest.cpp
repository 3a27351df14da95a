// Gamepads seen through scripted states: what they hold, what they press,
// the dead zone, several pads at once, and pads coming and going.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CaptureStdout.h"
#include "core/MenuKey.h"
#include "input/GamepadInput.h"

using plinkastrovenor::input::GamepadInput;
using plinkastrovenor::input::GamepadState;
namespace core = plinkastrovenor::core;

namespace {

// A pad at rest: sticks centred, triggers released, no button down.
GamepadState restingPad() {
  GamepadState pad;
  pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = -1.0f;
  pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = -1.0f;
  return pad;
}

GamepadState withButton(int button) {
  GamepadState pad = restingPad();
  pad.buttons[button] = GLFW_PRESS;
  return pad;
}

GamepadState withAxis(int axis, float value) {
  GamepadState pad = restingPad();
  pad.axes[axis] = value;
  return pad;
}

// The stand-in keys a gamepad holds.
std::set<int> heldKeys(const GamepadInput& input) {
  std::set<int> held;
  for (int key : {GLFW_KEY_W, GLFW_KEY_A, GLFW_KEY_S, GLFW_KEY_D, GLFW_KEY_LEFT_SHIFT, GLFW_KEY_LEFT_CONTROL,
                  GLFW_KEY_RIGHT_SHIFT, GLFW_KEY_SPACE, GLFW_KEY_ENTER}) {
    if (input.holds(key)) held.insert(key);
  }
  return held;
}

// Input fed from a list the test changes between frames.
struct ScriptedPads {
  std::vector<GamepadState> pads;
  GamepadInput input{[this] { return pads; }};
  void frame() {
    plinktest::CaptureStream out;
    input.update();
  }
};

}  // namespace

TEST(GamepadInput, HeldControlsStandForTheirKeys) {
  struct Case {
    std::string name;
    GamepadState pad;
    std::set<int> held;
  };
  const std::vector<Case> cases = {
      {"at rest", restingPad(), {}},
      {"stick inside the dead zone", withAxis(GLFW_GAMEPAD_AXIS_LEFT_X, 0.2f), {}},
      {"stick just past it, right", withAxis(GLFW_GAMEPAD_AXIS_LEFT_X, 0.3f), {GLFW_KEY_D}},
      {"stick left", withAxis(GLFW_GAMEPAD_AXIS_LEFT_X, -1.0f), {GLFW_KEY_A}},
      {"stick up (negative y)", withAxis(GLFW_GAMEPAD_AXIS_LEFT_Y, -0.8f), {GLFW_KEY_W}},
      {"stick down, slightly inside", withAxis(GLFW_GAMEPAD_AXIS_LEFT_Y, 0.24f), {}},
      {"stick down", withAxis(GLFW_GAMEPAD_AXIS_LEFT_Y, 0.9f), {GLFW_KEY_S}},
      {"D-pad up", withButton(GLFW_GAMEPAD_BUTTON_DPAD_UP), {GLFW_KEY_W}},
      {"D-pad down", withButton(GLFW_GAMEPAD_BUTTON_DPAD_DOWN), {GLFW_KEY_S}},
      {"D-pad left", withButton(GLFW_GAMEPAD_BUTTON_DPAD_LEFT), {GLFW_KEY_A}},
      {"D-pad right", withButton(GLFW_GAMEPAD_BUTTON_DPAD_RIGHT), {GLFW_KEY_D}},
      {"right trigger pulled", withAxis(GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER, 0.5f), {GLFW_KEY_LEFT_SHIFT}},
      {"right trigger barely touched", withAxis(GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER, -0.5f), {}},
      {"left trigger does nothing", withAxis(GLFW_GAMEPAD_AXIS_LEFT_TRIGGER, 1.0f), {}},
      {"right shoulder", withButton(GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER), {GLFW_KEY_LEFT_SHIFT}},
      {"A fires", withButton(GLFW_GAMEPAD_BUTTON_A), {GLFW_KEY_LEFT_CONTROL}},
      {"B is no held control", withButton(GLFW_GAMEPAD_BUTTON_B), {}},
      {"right stick does nothing", withAxis(GLFW_GAMEPAD_AXIS_RIGHT_X, 1.0f), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPads scripted;
    scripted.pads = {c.pad};
    scripted.frame();
    EXPECT_EQ(heldKeys(scripted.input), c.held);
  }
}

TEST(GamepadInput, PressesCountOnceUntilReleased) {
  struct Case {
    std::string name;
    GamepadState pad;
    int32_t menuKey;
    bool quit;
  };
  const std::vector<Case> cases = {
      {"A chooses", withButton(GLFW_GAMEPAD_BUTTON_A), core::kMenuKeyEnter, false},
      {"Start chooses", withButton(GLFW_GAMEPAD_BUTTON_START), core::kMenuKeyEnter, false},
      {"B shoots the tongue", withButton(GLFW_GAMEPAD_BUTTON_B), core::kMenuKeySpace, false},
      {"X shoots the tongue", withButton(GLFW_GAMEPAD_BUTTON_X), core::kMenuKeySpace, false},
      {"D-pad up", withButton(GLFW_GAMEPAD_BUTTON_DPAD_UP), core::kMenuKeyUp, false},
      {"D-pad down", withButton(GLFW_GAMEPAD_BUTTON_DPAD_DOWN), core::kMenuKeyDown, false},
      {"stick pushed up", withAxis(GLFW_GAMEPAD_AXIS_LEFT_Y, -0.7f), core::kMenuKeyUp, false},
      {"stick pushed down", withAxis(GLFW_GAMEPAD_AXIS_LEFT_Y, 0.7f), core::kMenuKeyDown, false},
      // Steering past the dead zone is not yet a menu move.
      {"stick nudged down", withAxis(GLFW_GAMEPAD_AXIS_LEFT_Y, 0.4f), core::kMenuKeyNone, false},
      {"Back quits", withButton(GLFW_GAMEPAD_BUTTON_BACK), core::kMenuKeyNone, true},
      {"left shoulder does nothing", withButton(GLFW_GAMEPAD_BUTTON_LEFT_BUMPER), core::kMenuKeyNone, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPads scripted;
    scripted.pads = {restingPad()};
    scripted.frame();
    scripted.pads = {c.pad};
    scripted.frame();
    EXPECT_EQ(scripted.input.pressedMenuKey(), c.menuKey);
    EXPECT_EQ(scripted.input.quitPressed(), c.quit);
    // Still held the next frame: no second press.
    scripted.frame();
    EXPECT_EQ(scripted.input.pressedMenuKey(), core::kMenuKeyNone);
    EXPECT_FALSE(scripted.input.quitPressed());
    // Released and pressed again: a new press.
    scripted.pads = {restingPad()};
    scripted.frame();
    scripted.pads = {c.pad};
    scripted.frame();
    EXPECT_EQ(scripted.input.pressedMenuKey(), c.menuKey);
  }
}

TEST(GamepadInput, TwoPadsActAsOne) {
  ScriptedPads scripted;
  scripted.pads = {withAxis(GLFW_GAMEPAD_AXIS_LEFT_X, 1.0f), withButton(GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER)};
  scripted.frame();
  EXPECT_EQ(heldKeys(scripted.input), (std::set<int>{GLFW_KEY_D, GLFW_KEY_LEFT_SHIFT}));
}

TEST(GamepadInput, PadsComingAndGoingAreReportedAndReleaseWhatTheyHeld) {
  ScriptedPads scripted;
  std::string lines;
  auto frame = [&] {
    plinktest::CaptureStream out;
    scripted.input.update();
    lines += out.text();
  };
  frame();  // none yet: nothing to say
  scripted.pads = {withButton(GLFW_GAMEPAD_BUTTON_A)};
  frame();
  EXPECT_TRUE(scripted.input.holds(GLFW_KEY_LEFT_CONTROL));
  scripted.pads.push_back(restingPad());
  frame();
  scripted.pads.clear();  // both pulled out with A still down
  frame();
  EXPECT_FALSE(scripted.input.holds(GLFW_KEY_LEFT_CONTROL));
  EXPECT_EQ(scripted.input.pressedMenuKey(), core::kMenuKeyNone);
  EXPECT_EQ(lines,
            "Gamepad connected (1 in use)\nGamepad connected (2 in use)\nGamepad disconnected (0 in use)\n");
}

TEST(GamepadInput, WithoutAGamepadGlfwReportsNone) {
  // The machines that run the tests have no joystick; GLFW needs no window
  // for its joystick calls once it is initialised.
  if (glfwInit() != GLFW_TRUE) {
    GTEST_SKIP() << "GLFW does not start here (no display)";
  }
  EXPECT_TRUE(plinkastrovenor::input::connectedGamepads().empty());
  glfwTerminate();
}
