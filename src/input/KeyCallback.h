// The window's key callback: function-key settings, Escape and menu keys.
#pragma once

#include "core/FrameTimeReport.h"
#include "core/MenuKey.h"
#include "core/RenderSettings.h"

struct GLFWwindow;

namespace plinkastrovenor::input {

// What the function keys switch: F3 to F9 the render settings, F2 the
// frame-time lines.
struct FunctionKeyTargets {
  core::RenderSettings& renderSettings;
  core::FrameTimeReport& frameTimes;
};

// GLFW key callback; acts on presses only. Returns the menu key a press
// stands for (reported, and left for the controls to take), or
// kMenuKeyNone.
core::MenuKey keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods,
                          const FunctionKeyTargets& targets);

}  // namespace plinkastrovenor::input
