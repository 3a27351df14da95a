// Gamepads seen through scripted states: what they hold, what they press,
// the dead zone, several pads at once, and pads coming and going.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CaptureStdout.h"
#include "input/GamepadInput.h"

using plinkastrovenor::input::GamepadInput;
using plinkastrovenor::input::GamepadState;
using A = plinkastrovenor::input::Action;

namespace {

// A pad at rest: sticks centred, triggers released, no button down.
GamepadState restingPad() {
  GamepadState pad;
  // GLFW reports a trigger as -1 when released and 1 when fully pulled, so an axis value of 0
  // would mean a trigger pulled halfway, not one at rest.
  pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = -1.0f;
  pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = -1.0f;
  return pad;
}

GamepadState withButton(int button) {
  GamepadState pad = restingPad();
  pad.buttons[button] = GLFW_PRESS;
  return pad;
}

// Starts from the resting pad so that a single control differs from rest; for a trigger axis the
// value replaces its resting -1.
GamepadState withAxis(int axis, float value) {
  GamepadState pad = restingPad();
  pad.axes[axis] = value;
  return pad;
}

// The held actions a gamepad stands in for.
std::set<A> heldActions(const GamepadInput& input) {
  std::set<A> held;
  // Only these eight actions are asked about. Menu up and down are not among them, so a pad that
  // held one of those would still compare equal to an empty set.
  for (const A action : {A::kSteerUp, A::kSteerDown, A::kSteerLeft, A::kSteerRight, A::kBoost, A::kFire,
                         A::kTongue, A::kMenuChoose}) {
    if (input.holds(action)) held.insert(action);
  }
  return held;
}

// Input fed from a list the test changes between frames.
struct ScriptedPads {
  std::vector<GamepadState> pads;
  // The lambda holds this object's address and hands over the current list at each call, so a
  // change to pads shows at the next update. A copied or moved ScriptedPads would still read the
  // old object's list.
  GamepadInput input{[this] { return pads; }};
  void frame() {
    // Swallows what update prints when a pad connects, which would otherwise land in the test's
    // output.
    plinktest::CaptureStream out;
    input.update();
  }
};

}  // namespace

TEST(GamepadInput, HeldControlsStandForTheirActions) {
  struct Case {
    std::string name;
    GamepadState pad;
    std::set<A> held;
  };
  // The pairs close to a limit pin it from both sides: the stick starts to steer somewhere between
  // 0.24 and 0.3, and the right trigger boosts somewhere between -0.5 and 0.5. Each set is
  // compared whole, so an extra action fails the case as well.
  const std::vector<Case> cases = {
      {"at rest", restingPad(), {}},
      {"stick inside the dead zone", withAxis(GLFW_GAMEPAD_AXIS_LEFT_X, 0.2f), {}},
      {"stick just past it, right", withAxis(GLFW_GAMEPAD_AXIS_LEFT_X, 0.3f), {A::kSteerRight}},
      {"stick left", withAxis(GLFW_GAMEPAD_AXIS_LEFT_X, -1.0f), {A::kSteerLeft}},
      {"stick up (negative y)", withAxis(GLFW_GAMEPAD_AXIS_LEFT_Y, -0.8f), {A::kSteerUp}},
      {"stick down, slightly inside", withAxis(GLFW_GAMEPAD_AXIS_LEFT_Y, 0.24f), {}},
      {"stick down", withAxis(GLFW_GAMEPAD_AXIS_LEFT_Y, 0.9f), {A::kSteerDown}},
      {"D-pad up", withButton(GLFW_GAMEPAD_BUTTON_DPAD_UP), {A::kSteerUp}},
      {"D-pad down", withButton(GLFW_GAMEPAD_BUTTON_DPAD_DOWN), {A::kSteerDown}},
      {"D-pad left", withButton(GLFW_GAMEPAD_BUTTON_DPAD_LEFT), {A::kSteerLeft}},
      {"D-pad right", withButton(GLFW_GAMEPAD_BUTTON_DPAD_RIGHT), {A::kSteerRight}},
      {"right trigger pulled", withAxis(GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER, 0.5f), {A::kBoost}},
      {"right trigger barely touched", withAxis(GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER, -0.5f), {}},
      {"left trigger does nothing", withAxis(GLFW_GAMEPAD_AXIS_LEFT_TRIGGER, 1.0f), {}},
      {"right shoulder", withButton(GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER), {A::kBoost}},
      {"A fires", withButton(GLFW_GAMEPAD_BUTTON_A), {A::kFire}},
      {"B is no held control", withButton(GLFW_GAMEPAD_BUTTON_B), {}},
      {"right stick does nothing", withAxis(GLFW_GAMEPAD_AXIS_RIGHT_X, 1.0f), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh input for every case, so nothing held or pressed in one case carries over into the
    // next.
    ScriptedPads scripted;
    scripted.pads = {c.pad};
    scripted.frame();
    EXPECT_EQ(heldActions(scripted.input), c.held);
  }
}

TEST(GamepadInput, PressesCountOnceUntilReleased) {
  struct Case {
    std::string name;
    GamepadState pad;
    // Empty when the control presses no action. Quitting is reported apart from the actions, so
    // Back expects no action here and true in quit.
    std::optional<A> press;
    bool quit;
  };
  // The stick must go further for a menu move than for steering: 0.4 is not enough, 0.7 is, in
  // either direction. Button A, which counts as fire while held, is a menu choice as a press.
  const std::vector<Case> cases = {
      {"A chooses", withButton(GLFW_GAMEPAD_BUTTON_A), A::kMenuChoose, false},
      {"Start chooses", withButton(GLFW_GAMEPAD_BUTTON_START), A::kMenuChoose, false},
      {"B shoots the tongue", withButton(GLFW_GAMEPAD_BUTTON_B), A::kTongue, false},
      {"X shoots the tongue", withButton(GLFW_GAMEPAD_BUTTON_X), A::kTongue, false},
      {"D-pad up", withButton(GLFW_GAMEPAD_BUTTON_DPAD_UP), A::kMenuUp, false},
      {"D-pad down", withButton(GLFW_GAMEPAD_BUTTON_DPAD_DOWN), A::kMenuDown, false},
      {"stick pushed up", withAxis(GLFW_GAMEPAD_AXIS_LEFT_Y, -0.7f), A::kMenuUp, false},
      {"stick pushed down", withAxis(GLFW_GAMEPAD_AXIS_LEFT_Y, 0.7f), A::kMenuDown, false},
      // Steering past the dead zone is not yet a menu move.
      {"stick nudged down", withAxis(GLFW_GAMEPAD_AXIS_LEFT_Y, 0.4f), std::nullopt, false},
      {"Back quits", withButton(GLFW_GAMEPAD_BUTTON_BACK), std::nullopt, true},
      {"left shoulder does nothing", withButton(GLFW_GAMEPAD_BUTTON_LEFT_BUMPER), std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPads scripted;
    // The pad is first seen at rest, so the next frame differs from it by the one control alone
    // and the press comes from that change, not from the pad's arrival.
    scripted.pads = {restingPad()};
    scripted.frame();
    scripted.pads = {c.pad};
    scripted.frame();
    EXPECT_EQ(scripted.input.pressedAction(), c.press);
    EXPECT_EQ(scripted.input.quitPressed(), c.quit);
    // Still held the next frame: no second press.
    scripted.frame();
    EXPECT_EQ(scripted.input.pressedAction(), std::nullopt);
    EXPECT_FALSE(scripted.input.quitPressed());
    // Released and pressed again: a new press.
    scripted.pads = {restingPad()};
    scripted.frame();
    scripted.pads = {c.pad};
    scripted.frame();
    EXPECT_EQ(scripted.input.pressedAction(), c.press);
  }
}

TEST(GamepadInput, TwoPadsActAsOne) {
  ScriptedPads scripted;
  // Each pad supplies one action; the second pad's centred stick must not cancel the first one's
  // steering.
  scripted.pads = {withAxis(GLFW_GAMEPAD_AXIS_LEFT_X, 1.0f), withButton(GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER)};
  scripted.frame();
  EXPECT_EQ(heldActions(scripted.input), (std::set<A>{A::kSteerRight, A::kBoost}));
}

TEST(GamepadInput, PadsComingAndGoingAreReportedAndReleaseWhatTheyHeld) {
  ScriptedPads scripted;
  std::string lines;
  // Updates the input directly because ScriptedPads::frame discards the printed text, which this
  // test collects over all its frames.
  auto frame = [&] {
    plinktest::CaptureStream out;
    scripted.input.update();
    lines += out.text();
  };
  frame();  // none yet: nothing to say
  scripted.pads = {withButton(GLFW_GAMEPAD_BUTTON_A)};
  frame();
  EXPECT_TRUE(scripted.input.holds(A::kFire));
  scripted.pads.push_back(restingPad());
  frame();
  scripted.pads.clear();  // both pulled out with A still down
  frame();
  EXPECT_FALSE(scripted.input.holds(A::kFire));
  EXPECT_EQ(scripted.input.pressedAction(), std::nullopt);
  // The first frame adds nothing, the next two count up to 1 and 2, and losing both pads in one
  // update gives a single line with the final count.
  EXPECT_EQ(lines,
            "Gamepad connected (1 in use)\nGamepad connected (2 in use)\nGamepad disconnected (0 in use)\n");
}

TEST(GamepadInput, WithoutAGamepadGlfwReportsNone) {
  // The machines that run the tests have no joystick; GLFW needs no window
  // for its joystick calls once it is initialised.
  if (glfwInit() != GLFW_TRUE) {
    GTEST_SKIP() << "GLFW does not start here (no display)";
  }
  // An EXPECT rather than an ASSERT, so that GLFW is still shut down below when the check fails.
  EXPECT_TRUE(plinkastrovenor::input::connectedGamepads().empty());
  glfwTerminate();
}
