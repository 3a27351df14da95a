// What `--help` and `--version` print: the command line, the controls and
// the files, for a player at a console.
#pragma once

#include <string>
#include <vector>

namespace plinkastrovenor::app {

// Besides playing, a player may ask for the usage summary or the version.
enum class InformationRequest { kNone, kHelp, kVersion };

// "--help" or "--version" anywhere among the arguments (without the program
// name); the first one given wins. Everything else is left to the window
// settings' parser.
InformationRequest findInformationRequest(const std::vector<std::string>& arguments);

// The usage summary: synopsis, arguments, controls, files, exit status.
std::string usageText();

// One line: the game's name and version.
std::string versionText();

}  // namespace plinkastrovenor::app
