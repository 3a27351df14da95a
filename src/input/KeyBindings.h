// Which keyboard keys do what: every action the player can take has a list
// of keys, all of which work. Past the bindings the game speaks of actions.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "input/Action.h"

namespace plinkastrovenor::input {

// The action's name in the settings file ("steer-up", "fire", ...).
const char* actionName(Action action);
std::optional<Action> actionNamed(const std::string& name);

// A GLFW key code by its name ("W", "Up", "Left Shift" or "LeftShift",
// "F11", "Keypad Enter", ...), in any letter case; nothing for an unknown
// name.
std::optional<int> keyNamed(const std::string& name);
// The name keyNamed reads back to the key.
std::string keyName(int glfwKey);

class KeyBindings {
 public:
  // The game's own keys: W A S D and the arrows steer, Shift boosts, Left
  // Control fires, Space shoots the tongue, Up / Down / Enter work the menu,
  // Escape goes back, P and Pause pause, M mutes and F11 switches to and
  // from fullscreen.
  KeyBindings();

  const std::vector<int>& keys(Action action) const;
  void bind(Action action, std::vector<int> keys);
  bool binds(Action action, int glfwKey) const;

  // Whether any key of the action is down, as told by the poll.
  template <typename Held>
  bool holds(Action action, Held&& isDown) const;

  // The single press a pressed key stands for: a menu move (up, down, left,
  // right), the menu's choice, the tongue or going back, in that order when
  // a key is bound to more than one; nothing for any other key.
  std::optional<Action> pressedAction(int pressedKey) const;

  // Whether some key still goes back (and quits from the menu): a key of
  // the back action that no action taking the press before it (fullscreen,
  // mute, pause, the menu moves, the tongue) also claims. Without one the
  // player cannot leave the game from the keyboard.
  bool leavesAKeyToGoBack() const;

 private:
  std::array<std::vector<int>, kActionCount> keys_;
};

template <typename Held>
bool KeyBindings::holds(Action action, Held&& isDown) const {
  for (const int key : keys(action)) {
    if (isDown(key)) {
      return true;
    }
  }
  return false;
}

}  // namespace plinkastrovenor::input
