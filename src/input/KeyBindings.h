// Which keyboard keys do what: every action the player can take has a list
// of keys, all of which work. The controls still speak of the keys the game
// was made with (W for up, Escape for back, ...); the bindings translate.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace plinkastrovenor::input {

enum class Action {
  kSteerUp,
  kSteerDown,
  kSteerLeft,
  kSteerRight,
  kBoost,
  kFire,
  kTongue,
  kMenuUp,
  kMenuDown,
  kMenuChoose,
  kBack,
  kPause,
  kMute,
  kFullscreen,
};
constexpr size_t kActionCount = static_cast<size_t>(Action::kFullscreen) + 1;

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

  // Whether any key of the action that stands behind the game's own key
  // (W, S, A, D, either Shift, Left Control) is held, as told by the poll.
  template <typename Held>
  bool holds(int gameKey, Held&& held) const;

  // The game's own key that a pressed key stands for in the key callback:
  // Escape, Up, Down, Enter or Space for the actions bound to them, the
  // function keys F1 to F9 as they are; nothing for any other key.
  std::optional<int> callbackKeyFor(int pressedKey) const;

  // Whether some key still goes back (and quits from the menu): a key of
  // the back action that no action taking the press before it (fullscreen,
  // mute, pause, the menu moves, the tongue) also claims. Without one the
  // player cannot leave the game from the keyboard.
  bool leavesAKeyToGoBack() const;

  // The action that the game's own polled key stands for.
  static std::optional<Action> polledAction(int gameKey);

 private:
  std::array<std::vector<int>, kActionCount> keys_;
};

template <typename Held>
bool KeyBindings::holds(int gameKey, Held&& held) const {
  const auto action = polledAction(gameKey);
  if (!action) {
    return held(gameKey);
  }
  for (const int key : keys(*action)) {
    if (held(key)) {
      return true;
    }
  }
  return false;
}

}  // namespace plinkastrovenor::input
