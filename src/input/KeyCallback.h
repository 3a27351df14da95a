// The window's key callback: function-key toggles, Escape and menu keys.
#pragma once

struct GLFWwindow;

namespace plinkastrovenor::input {

// GLFW key callback; acts on presses only.
void keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);

}  // namespace plinkastrovenor::input
