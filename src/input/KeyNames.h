// The names of keys as the player sees them on screen: the character a key
// types in the player's own keyboard layout (an AZERTY player sees "A" on
// the key bound by position as Q), else the key's name.
#pragma once

#include <functional>
#include <string>

#include "input/Action.h"
#include "input/KeyBindings.h"

namespace plinkastrovenor::input {

// What the key types in the layout, as glfwGetKeyName gives it (UTF-8), or
// null for a key that types nothing printable.
using LayoutKeyName = std::function<const char*(int glfwKey)>;

// GLFW's answer for the layout in use; null for every key until GLFW has
// started (the usage text is printed before that).
const char* glfwLayoutKeyName(int glfwKey);

// The key's name in capitals for the game's lettering: the layout's
// character when the key types one (an accented Latin letter shown as its
// plain letter, which the lettering has), else the key's own name with
// spaces ("LEFT CONTROL", "KEYPAD ENTER", "F11").
std::string shownKeyName(int glfwKey, const LayoutKeyName& layout = glfwLayoutKeyName);

// The same for the console: the layout's character in capitals, else the
// key's own name in words ("Left Control", "Keypad Enter", "F11").
std::string consoleKeyName(int glfwKey, const LayoutKeyName& layout = glfwLayoutKeyName);

// The keys bound to the action, at most `most` of them, joined by " / ";
// "-" for an action without a key.
std::string shownKeys(const KeyBindings& bindings, Action action, std::size_t most = 2,
                      const LayoutKeyName& layout = glfwLayoutKeyName);

}  // namespace plinkastrovenor::input
