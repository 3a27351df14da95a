// The keys behind the step input's bits.
#include "input/StepInput.h"

#include <GLFW/glfw3.h>

namespace plinkastrovenor::input {

bool stepHoldsKey(uint8_t input, int glfwKey) {
  switch (glfwKey) {
    case GLFW_KEY_W:
      return (input & kStepUp) != 0;
    case GLFW_KEY_S:
      return (input & kStepDown) != 0;
    case GLFW_KEY_A:
      return (input & kStepLeft) != 0;
    case GLFW_KEY_D:
      return (input & kStepRight) != 0;
    case GLFW_KEY_LEFT_SHIFT:
      return (input & kStepBoost) != 0;
    case GLFW_KEY_LEFT_CONTROL:
      return (input & kStepFire) != 0;
    default:
      return false;
  }
}

}  // namespace plinkastrovenor::input
