// What `--help` and `--version` print: the command line, the controls and
// the files, for a player at a console.
#pragma once

#include <string>

namespace plinkastrovenor::app {

// The usage summary: synopsis, options, arguments, controls, files, exit
// status.
std::string usageText();

// One line: the game's name and version.
std::string versionText();

}  // namespace plinkastrovenor::app
