// Each press updates its toggle first and reports afterwards (F2 and F8
// report first). Key messages end with a plain "\n", not a flush.
#include "input/KeyCallback.h"

#include <GLFW/glfw3.h>

#include <iostream>

#include "input/Toggles.h"

namespace plinkastrovenor::input {

namespace {

void recordMenuKey(int32_t menuKey, const char* message) {
  pendingMenuKey = menuKey;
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
      frameTimeTimer = 0.0f;
      printFrameTimes = !printFrameTimes;
      break;
    case GLFW_KEY_F3:
      renderMode = (renderMode + 1) % 3;
      std::cout << "F3 pressed - change rendermode to " << renderMode << ".\n";
      break;
    case GLFW_KEY_F4:
      textureSamplingQuality = (textureSamplingQuality + 1) % 2;
      std::cout << "F4 pressed - change texture-sampling-quality to " << textureSamplingQuality << ".\n";
      break;
    case GLFW_KEY_F5:
      mipMappingQuality = (mipMappingQuality + 1) % 3;
      std::cout << "F5 pressed - change mip mapping-quality to " << mipMappingQuality << ".\n";
      break;
    case GLFW_KEY_F6:
      showBloom = (showBloom + 1) % 2;
      std::cout << "F6 pressed - show bloom: " << showBloom << ".\n";
      break;
    case GLFW_KEY_F7:
      showMotionBlur = (showMotionBlur + 1) % 2;
      std::cout << "F7 pressed - show motion blur: " << showMotionBlur << ".\n";
      break;
    case GLFW_KEY_F8:
      std::cout << "F8 pressed - viewfrustum culling: " << (viewFrustumCulling ? "1" : "0");
      viewFrustumCulling = !viewFrustumCulling;
      break;
    case GLFW_KEY_F9:
      blending = (blending + 1) % 2;
      std::cout << "F9 pressed - Blending: " << blending << ".\n";
      break;
    case GLFW_KEY_UP:
      recordMenuKey(kMenuKeyUp, "arrow up pressed.\n");
      break;
    case GLFW_KEY_DOWN:
      recordMenuKey(kMenuKeyDown, "arrow down pressed.\n");
      break;
    case GLFW_KEY_ENTER:
      recordMenuKey(kMenuKeyEnter, "enter key pressed.\n");
      break;
    case GLFW_KEY_SPACE:
      recordMenuKey(kMenuKeySpace, "space bar pressed.\n");
      break;
    default:
      break;
  }
}

}  // namespace plinkastrovenor::input
