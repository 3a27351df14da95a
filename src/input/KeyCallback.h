// The window's key callback: function-key toggles, Escape and menu keys.
#pragma once

#include "core/Toggles.h"

struct GLFWwindow;

namespace plinkastrovenor::input {

// GLFW key callback; acts on presses only. Returns the menu key a press
// stands for (reported, and left for the controls to take), or
// kMenuKeyNone.
core::MenuKey keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);

}  // namespace plinkastrovenor::input
