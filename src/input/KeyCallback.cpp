// Each press updates its toggle first and reports afterwards (F2 and F8
// report first). Key messages end with a plain "\n", not a flush.
#include "input/KeyCallback.h"

#include <GLFW/glfw3.h>

#include <iostream>

#include "core/Toggles.h"

namespace plinkastrovenor::input {

namespace {

// A function key that steps its toggle through 0 .. values - 1 and reports
// the new value after the text.
struct CyclingKey {
  int key;
  int32_t* toggle;
  int32_t values;
  const char* report;
};

const CyclingKey kCyclingKeys[] = {
    {GLFW_KEY_F3, &core::renderMode, 3, "F3 pressed - change rendermode to "},
    {GLFW_KEY_F4, &core::textureSamplingQuality, 2, "F4 pressed - change texture-sampling-quality to "},
    {GLFW_KEY_F5, &core::mipMappingQuality, 3, "F5 pressed - change mip mapping-quality to "},
    {GLFW_KEY_F6, &core::showBloom, 2, "F6 pressed - show bloom: "},
    {GLFW_KEY_F7, &core::showMotionBlur, 2, "F7 pressed - show motion blur: "},
    {GLFW_KEY_F9, &core::blending, 2, "F9 pressed - Blending: "},
};

// Whether the key is one of the table's; steps and reports it when it is.
bool stepCyclingKey(int key) {
  for (const CyclingKey& entry : kCyclingKeys) {
    if (entry.key == key) {
      *entry.toggle = (*entry.toggle + 1) % entry.values;
      std::cout << entry.report << *entry.toggle << ".\n";
      return true;
    }
  }
  return false;
}

// A key that moves through the menu: it is left for the menu to take and
// reported.
struct MenuKeyPress {
  int key;
  core::MenuKey menuKey;
  const char* report;
};

const MenuKeyPress kMenuKeys[] = {
    {GLFW_KEY_UP, core::kMenuKeyUp, "arrow up pressed.\n"},
    {GLFW_KEY_DOWN, core::kMenuKeyDown, "arrow down pressed.\n"},
    {GLFW_KEY_ENTER, core::kMenuKeyEnter, "enter key pressed.\n"},
    {GLFW_KEY_SPACE, core::kMenuKeySpace, "space bar pressed.\n"},
};

// The table's menu key for the key, reported; kMenuKeyNone for any other.
core::MenuKey reportMenuKey(int key) {
  for (const MenuKeyPress& entry : kMenuKeys) {
    if (entry.key == key) {
      std::cout << entry.report;
      return entry.menuKey;
    }
  }
  return core::kMenuKeyNone;
}

}  // namespace

core::MenuKey keyCallback(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
  if (action != GLFW_PRESS || stepCyclingKey(key)) {
    return core::kMenuKeyNone;
  }
  if (const core::MenuKey menuKey = reportMenuKey(key); menuKey != core::kMenuKeyNone) {
    return menuKey;
  }
  switch (key) {
    case GLFW_KEY_ESCAPE:
      glfwSetWindowShouldClose(window, GLFW_TRUE);
      break;
    case GLFW_KEY_F1:
      std::cout << "F1 pressed.\n";
      break;
    case GLFW_KEY_F2:
      std::cout << "F2 pressed.\n";
      core::frameTimeTimer = 0.0f;
      core::printFrameTimes = !core::printFrameTimes;
      break;
    case GLFW_KEY_F8:
      // A switch, not a counter: it reports the value before the change, and
      // without a line end.
      std::cout << "F8 pressed - viewfrustum culling: " << (core::viewFrustumCulling ? "1" : "0");
      core::viewFrustumCulling = !core::viewFrustumCulling;
      break;
    default:
      break;
  }
  return core::kMenuKeyNone;
}

}  // namespace plinkastrovenor::input
