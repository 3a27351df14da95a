// What `--help` and `--version` print: the command line, the controls and
// the files, for a player at a console.
#pragma once

#include <string>

#include "input/KeyBindings.h"
#include "input/KeyNames.h"

namespace plinkastrovenor::app {

// The usage summary: synopsis, options, arguments, controls, files, exit
// status. The controls name the keys bound (the defaults unless given), as
// the keyboard layout names them when one is known.
std::string usageText(const input::KeyBindings& keys = input::KeyBindings(),
                      const input::LayoutKeyName& layout = nullptr);

// One line: the game's name and version.
std::string versionText();

}  // namespace plinkastrovenor::app
