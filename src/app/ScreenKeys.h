// The lines on screen that name the player's keys: taken from the bindings
// and the keyboard layout, never written into a picture.
#pragma once

#include <string>

#include "input/KeyBindings.h"
#include "input/KeyNames.h"

namespace plinkastrovenor::app {

// The pause screen's keys: "P: RESUME    ESC: MENU" with the first key of
// the pause and of the back action.
std::string pauseKeysLine(const input::KeyBindings& keys,
                          const input::LayoutKeyName& layout = input::glfwLayoutKeyName);

}  // namespace plinkastrovenor::app
