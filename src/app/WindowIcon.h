// The window's icon, for docks and task bars, from the generated icon files.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

struct GLFWwindow;

namespace plinkastrovenor::app {

// The icon files, smallest first: window managers pick the size they show.
const std::vector<std::string>& windowIconFiles();

// Gives the window every icon file that can be read; one that cannot is a
// warning with its path and reason, and the window keeps going without it.
// Returns how many icons the window got.
int setWindowIcon(GLFWwindow* gameWindow, std::ostream& warnings);

}  // namespace plinkastrovenor::app
