// The stick steers like the keys do (full thrust past the dead zone): the
// flight's feel stays the same whichever hand is on the controls.
#include "input/GamepadInput.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <iostream>
#include <iterator>


namespace plinkastrovenor::input {

static_assert(sizeof(GamepadState::buttons) == sizeof(GLFWgamepadstate::buttons) &&
                  sizeof(GamepadState::axes) == sizeof(GLFWgamepadstate::axes),
              "GamepadState mirrors GLFWgamepadstate");

namespace {

// Worn sticks rest a little off centre; this much is read as centred.
constexpr float kStickDeadZone = 0.25f;
// Menu moves ask for a deliberate push, so a drifting stick never scrolls.
constexpr float kStickMenuPush = 0.5f;
// Triggers rest at -1 and reach 1 when pulled in full.
constexpr float kTriggerPulled = 0.0f;

bool pressed(const GamepadState& pad, int button) { return pad.buttons[button] == GLFW_PRESS; }

// A press is a control that is on this frame and was off the frame before.
bool began(bool now, bool before) { return now && !before; }

}  // namespace

std::vector<GamepadState> connectedGamepads() {
  std::vector<GamepadState> pads;
  for (int joystick = GLFW_JOYSTICK_1; joystick <= GLFW_JOYSTICK_LAST; ++joystick) {
    GLFWgamepadstate state;
    if (glfwJoystickIsGamepad(joystick) && glfwGetGamepadState(joystick, &state)) {
      GamepadState pad;
      std::copy(std::begin(state.buttons), std::end(state.buttons), pad.buttons);
      std::copy(std::begin(state.axes), std::end(state.axes), pad.axes);
      pads.push_back(pad);
    }
  }
  return pads;
}

GamepadInput::GamepadInput(GamepadPoll poll) : poll_(std::move(poll)) {}

GamepadInput::Controls GamepadInput::read(const std::vector<GamepadState>& pads) {
  Controls c;
  for (const GamepadState& pad : pads) {
    const float x = pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X];
    const float y = pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y];  // + is down
    const bool dpadUp = pressed(pad, GLFW_GAMEPAD_BUTTON_DPAD_UP);
    const bool dpadDown = pressed(pad, GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    c.up |= dpadUp || y < -kStickDeadZone;
    c.down |= dpadDown || y > kStickDeadZone;
    c.left |= pressed(pad, GLFW_GAMEPAD_BUTTON_DPAD_LEFT) || x < -kStickDeadZone;
    c.right |= pressed(pad, GLFW_GAMEPAD_BUTTON_DPAD_RIGHT) || x > kStickDeadZone;
    c.menuUp |= dpadUp || y < -kStickMenuPush;
    c.menuDown |= dpadDown || y > kStickMenuPush;
    c.menuLeft |= pressed(pad, GLFW_GAMEPAD_BUTTON_DPAD_LEFT) || x < -kStickMenuPush;
    c.menuRight |= pressed(pad, GLFW_GAMEPAD_BUTTON_DPAD_RIGHT) || x > kStickMenuPush;
    c.boost |= pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] > kTriggerPulled ||
               pressed(pad, GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER);
    c.fire |= pressed(pad, GLFW_GAMEPAD_BUTTON_A);
    c.choose |= pressed(pad, GLFW_GAMEPAD_BUTTON_A) || pressed(pad, GLFW_GAMEPAD_BUTTON_START);
    c.tongue |= pressed(pad, GLFW_GAMEPAD_BUTTON_B) || pressed(pad, GLFW_GAMEPAD_BUTTON_X);
    c.back |= pressed(pad, GLFW_GAMEPAD_BUTTON_BACK);
    c.pause |= pressed(pad, GLFW_GAMEPAD_BUTTON_START);
    for (int button = 0; button <= GLFW_GAMEPAD_BUTTON_LAST; ++button) {
      c.buttonsDown |= pressed(pad, button) ? 1u << button : 0u;
    }
  }
  return c;
}

void GamepadInput::update() {
  const std::vector<GamepadState> pads = poll_();
  if (pads.size() != connected_) {
    std::cout << (pads.size() > connected_ ? "Gamepad connected" : "Gamepad disconnected") << " ("
              << pads.size() << " in use)" << std::endl;
    connected_ = pads.size();
  }
  before_ = now_;
  now_ = read(pads);
}

bool GamepadInput::holds(Action action) const {
  struct HeldControl {
    Action action;
    bool Controls::*control;
  };
  // The flight controls that the pad stands in for.
  static constexpr HeldControl kFlightControls[] = {
      {Action::kSteerUp, &Controls::up},       {Action::kSteerDown, &Controls::down},
      {Action::kSteerLeft, &Controls::left},   {Action::kSteerRight, &Controls::right},
      {Action::kBoost, &Controls::boost},      {Action::kFire, &Controls::fire},
  };
  for (const HeldControl& entry : kFlightControls) {
    if (entry.action == action) {
      return now_.*entry.control;
    }
  }
  return false;
}

std::optional<Action> GamepadInput::pressedAction() const {
  struct PressControl {
    bool Controls::*control;
    Action action;
  };
  // The tongue first: in play A is the laser, and a shot fired together
  // with the tongue must not swallow it.
  static constexpr PressControl kByPriority[] = {
      {&Controls::tongue, Action::kTongue},
      {&Controls::choose, Action::kMenuChoose},
      {&Controls::menuUp, Action::kMenuUp},
      {&Controls::menuDown, Action::kMenuDown},
      {&Controls::menuLeft, Action::kMenuLeft},
      {&Controls::menuRight, Action::kMenuRight},
  };
  for (const PressControl& entry : kByPriority) {
    if (began(now_.*entry.control, before_.*entry.control)) {
      return entry.action;
    }
  }
  return std::nullopt;
}

bool GamepadInput::quitPressed() const { return began(now_.back, before_.back); }

bool GamepadInput::pausePressed() const { return began(now_.pause, before_.pause); }

bool GamepadInput::anyButtonPressed() const { return (now_.buttonsDown & ~before_.buttonsDown) != 0; }

}  // namespace plinkastrovenor::input
