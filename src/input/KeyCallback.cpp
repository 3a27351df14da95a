// Each press updates its toggle first and reports afterwards (F2 and F8
// report first). Key messages end with a plain "\n", not a flush.
#include "input/KeyCallback.h"

#include <GLFW/glfw3.h>

#include <iostream>

#include "core/Toggles.h"

namespace plinkastrovenor::input {

namespace {

void recordMenuKey(int32_t menuKey, const char* message) {
  core::pendingMenuKey = menuKey;
  std::cout << message;
}

}  // namespace

void keyCallback(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
  if (action != GLFW_PRESS) {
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
      core::frameTimeTimer = 0.0f;
      core::printFrameTimes = !core::printFrameTimes;
      break;
    case GLFW_KEY_F3:
      core::renderMode = (core::renderMode + 1) % 3;
      std::cout << "F3 pressed - change rendermode to " << core::renderMode << ".\n";
      break;
    case GLFW_KEY_F4:
      core::textureSamplingQuality = (core::textureSamplingQuality + 1) % 2;
      std::cout << "F4 pressed - change texture-sampling-quality to " << core::textureSamplingQuality << ".\n";
      break;
    case GLFW_KEY_F5:
      core::mipMappingQuality = (core::mipMappingQuality + 1) % 3;
      std::cout << "F5 pressed - change mip mapping-quality to " << core::mipMappingQuality << ".\n";
      break;
    case GLFW_KEY_F6:
      core::showBloom = (core::showBloom + 1) % 2;
      std::cout << "F6 pressed - show bloom: " << core::showBloom << ".\n";
      break;
    case GLFW_KEY_F7:
      core::showMotionBlur = (core::showMotionBlur + 1) % 2;
      std::cout << "F7 pressed - show motion blur: " << core::showMotionBlur << ".\n";
      break;
    case GLFW_KEY_F8:
      std::cout << "F8 pressed - viewfrustum culling: " << (core::viewFrustumCulling ? "1" : "0");
      core::viewFrustumCulling = !core::viewFrustumCulling;
      break;
    case GLFW_KEY_F9:
      core::blending = (core::blending + 1) % 2;
      std::cout << "F9 pressed - Blending: " << core::blending << ".\n";
      break;
    case GLFW_KEY_UP:
      recordMenuKey(core::kMenuKeyUp, "arrow up pressed.\n");
      break;
    case GLFW_KEY_DOWN:
      recordMenuKey(core::kMenuKeyDown, "arrow down pressed.\n");
      break;
    case GLFW_KEY_ENTER:
      recordMenuKey(core::kMenuKeyEnter, "enter key pressed.\n");
      break;
    case GLFW_KEY_SPACE:
      recordMenuKey(core::kMenuKeySpace, "space bar pressed.\n");
      break;
    default:
      break;
  }
}

}  // namespace plinkastrovenor::input
