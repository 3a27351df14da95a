// The whole run of the game: command line, window, start-up, frame loop,
// shut-down.
#pragma once

namespace plinkastrovenor::app {

// Runs the game and returns the process exit status.
int runGame(int argc, char** argv);

}  // namespace plinkastrovenor::app
