// Gamepads through GLFW's standard mapping, read once a frame and turned
// into what the keyboard does: held stand-ins for the steering, boost and
// laser keys, and single presses for the menu, the tongue and quitting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "input/Action.h"

namespace plinkastrovenor::input {

// One gamepad's buttons and axes in GLFW's standard mapping, indexed by
// GLFW's GLFW_GAMEPAD_BUTTON_* and GLFW_GAMEPAD_AXIS_* numbers (the layout
// of GLFWgamepadstate, without GLFW's header and the GL headers it brings).
struct GamepadState {
  unsigned char buttons[15] = {};  // GLFW_PRESS (1) or GLFW_RELEASE (0)
  float axes[6] = {};              // sticks -1 to 1 (+ is right and down), triggers -1 (rest) to 1
};

// The state of every gamepad connected now; the game asks GLFW, tests hand
// in scripted states.
using GamepadPoll = std::function<std::vector<GamepadState>()>;

// Every joystick GLFW knows a gamepad mapping for, looked at afresh each
// call, so pads plugged in or out while the game runs are seen at once.
std::vector<GamepadState> connectedGamepads();

class GamepadInput {
 public:
  explicit GamepadInput(GamepadPoll poll = connectedGamepads);

  // Reads the gamepads for this frame; all of them together act as one.
  // Prints a line when the number of connected gamepads changes.
  void update();

  // Whether the gamepads hold a held action: the steering (left stick past
  // its dead zone, or the D-pad), the boost (right trigger or right
  // shoulder) and fire (A).
  bool holds(Action action) const;

  // The single press made on a gamepad this frame, if any: the tongue (B or
  // X), before the menu's choice (A or Start), before a menu move up, down,
  // left or right (D-pad, or the left stick pushed past half way).
  std::optional<Action> pressedAction() const;

  // Whether Back was pressed this frame (it goes back, as Escape does).
  bool quitPressed() const;
  // Whether Start was pressed this frame (in play it pauses and resumes).
  bool pausePressed() const;
  // Whether any button of any gamepad went down this frame.
  bool anyButtonPressed() const;

 private:
  struct Controls {
    bool up = false, down = false, left = false, right = false;  // steering
    bool menuUp = false, menuDown = false;                       // menu moves
    bool menuLeft = false, menuRight = false;                    // option values
    bool boost = false, fire = false, choose = false, tongue = false, back = false, pause = false;
    uint32_t buttonsDown = 0;  // bit n: button n is down on some pad
  };
  static Controls read(const std::vector<GamepadState>& pads);

  GamepadPoll poll_;
  Controls now_;
  Controls before_;
  std::size_t connected_ = 0;
};

}  // namespace plinkastrovenor::input
