// Mappings through glfwUpdateGamepadMappings, with GLFW's error for a bad one.
#include "app/GamepadMappings.h"

#include <GLFW/glfw3.h>

#include <ostream>

namespace plinkastrovenor::app {

int addGamepadMappings(const std::vector<Settings::GamepadMapping>& mappings, std::ostream& warnings) {
  int taken = 0;
  for (const Settings::GamepadMapping& mapping : mappings) {
    // GLFW reports a line it cannot use as an error and still returns true.
    glfwGetError(nullptr);
    const int updated = glfwUpdateGamepadMappings(mapping.text.c_str());
    const char* description = nullptr;
    if (glfwGetError(&description) != GLFW_NO_ERROR || updated != GLFW_TRUE) {
      warnings << "[Settings] " << mapping.source << ": gamepad-mapping: "
               << (description ? description : "not a mapping GLFW can use") << "; ignored" << std::endl;
    } else {
      ++taken;
    }
  }
  return taken;
}

}  // namespace plinkastrovenor::app
