// The window's key callback: function-key settings, Escape, and the lines
// that report the player's single presses.
#pragma once

#include "core/FrameTimeReport.h"
#include "core/RenderSettings.h"
#include "input/Action.h"

struct GLFWwindow;

namespace plinkastrovenor::input {

// What the function keys switch: F3 to F9 the render settings, F2 the
// frame-time lines.
struct FunctionKeyTargets {
  core::RenderSettings& renderSettings;
  core::FrameTimeReport& frameTimes;
};

// GLFW key callback for the keys that are no player action: the function
// keys F1 to F9, and Escape, which closes the window. Acts on presses only.
void keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods,
                 const FunctionKeyTargets& targets);

// Reports a single press of a menu move, the menu's choice or the tongue
// with its line ("arrow up pressed.", ...); the press itself goes on to the
// step's command.
void reportPress(Action press);

}  // namespace plinkastrovenor::input
