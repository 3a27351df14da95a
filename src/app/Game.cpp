// The run of the game, in its start-up order.
#include "app/Game.h"

#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ConsolePause.h"
#include "app/Window.h"

namespace plinkastrovenor::app {

int runGame(int argc, char** argv) {
  WindowSettings settings;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (auto error = parseCommandLine(arguments, settings)) {
    fatalExit(std::cerr, *error);
  }
  openWindow(settings);
  return 0;
}

}  // namespace plinkastrovenor::app
