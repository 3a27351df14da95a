// The player's extra gamepad mappings, handed to GLFW once it runs.
#pragma once

#include <iosfwd>
#include <vector>

#include "app/Settings.h"

namespace plinkastrovenor::app {

// Adds each mapping on its own, so that one GLFW turns away is named in a
// warning (where it was written and GLFW's reason) and the rest still count.
// Returns how many GLFW took.
int addGamepadMappings(const std::vector<Settings::GamepadMapping>& mappings, std::ostream& warnings);

}  // namespace plinkastrovenor::app
