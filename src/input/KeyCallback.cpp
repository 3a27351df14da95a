// Each press updates its setting first and reports afterwards (F2 and F8
// report first). Key messages end with a plain "\n", not a flush.
#include "input/KeyCallback.h"

#include <GLFW/glfw3.h>

#include <iostream>

namespace plinkastrovenor::input {

namespace {

// The next of `values` settings numbered from 0, after the last the first.
int32_t cycle(int32_t value, int32_t values) { return (value + 1) % values; }

// A function key that steps its setting to the next value and returns the
// new value's number, which is reported after the text.
struct CyclingKey {
  int key;
  int32_t (*step)(core::RenderSettings&);
  const char* report;
};

const CyclingKey kCyclingKeys[] = {
    {GLFW_KEY_F3,
     [](core::RenderSettings& s) {
       s.renderMode = static_cast<core::RenderMode>(cycle(static_cast<int32_t>(s.renderMode), core::kRenderModeCount));
       return static_cast<int32_t>(s.renderMode);
     },
     "F3 pressed - change rendermode to "},
    {GLFW_KEY_F4, [](core::RenderSettings& s) { return s.textureSampling = cycle(s.textureSampling, 2); },
     "F4 pressed - change texture-sampling-quality to "},
    {GLFW_KEY_F5, [](core::RenderSettings& s) { return s.mipMapping = cycle(s.mipMapping, 3); },
     "F5 pressed - change mip mapping-quality to "},
    {GLFW_KEY_F6, [](core::RenderSettings& s) { return int32_t{s.bloom = !s.bloom}; }, "F6 pressed - show bloom: "},
    {GLFW_KEY_F7, [](core::RenderSettings& s) { return int32_t{s.motionBlur = !s.motionBlur}; },
     "F7 pressed - show motion blur: "},
    {GLFW_KEY_F9, [](core::RenderSettings& s) { return int32_t{s.blending = !s.blending}; },
     "F9 pressed - Blending: "},
};

// Whether the key is one of the table's; steps and reports it when it is.
bool stepCyclingKey(int key, core::RenderSettings& settings) {
  for (const CyclingKey& entry : kCyclingKeys) {
    if (entry.key == key) {
      std::cout << entry.report << entry.step(settings) << ".\n";
      return true;
    }
  }
  return false;
}

}  // namespace

void keyCallback(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/,
                 const FunctionKeyTargets& targets) {
  if (action != GLFW_PRESS || stepCyclingKey(key, targets.renderSettings)) {
    return;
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
      targets.frameTimes.untilNextLine = 0.0f;
      targets.frameTimes.printing = !targets.frameTimes.printing;
      break;
    case GLFW_KEY_F8:
      // A switch, not a counter: it reports the value before the change, and
      // without a line end.
      std::cout << "F8 pressed - viewfrustum culling: " << (targets.renderSettings.viewFrustumCulling ? "1" : "0");
      targets.renderSettings.viewFrustumCulling = !targets.renderSettings.viewFrustumCulling;
      break;
    default:
      break;
  }
}

void reportPress(Action press) {
  switch (press) {
    case Action::kMenuUp:
      std::cout << "arrow up pressed.\n";
      break;
    case Action::kMenuDown:
      std::cout << "arrow down pressed.\n";
      break;
    case Action::kMenuChoose:
      std::cout << "enter key pressed.\n";
      break;
    case Action::kTongue:
      std::cout << "space bar pressed.\n";
      break;
    default:
      break;
  }
}

}  // namespace plinkastrovenor::input
