// The game as the benchmarks drive it: one hidden window at the size the
// render figures are quoted for, and the game's resources started the way
// the game starts them, from the run directory.
#pragma once

#include <cstdint>

#include "app/World.h"
#include "core/QuietStandardOutput.h"

namespace plinkbench {

// The game's one world, which the benchmarks start their games in.
inline plinkastrovenor::app::World& appWorld() { return plinkastrovenor::app::processWorld(); }

constexpr int32_t kWindowWidth = 1280;
constexpr int32_t kWindowHeight = 1024;

// Null when a GL benchmark can run; otherwise why it cannot. Opens the one
// hidden window on first use.
const char* glUnavailable();

// The same, for benchmarks that load the game's models and shaders: also
// needs Shader/ and the generated Resources/ in the working directory.
const char* gameUnavailable();

// Starts a run as the game does (game state, level 1 from the given seed,
// every resource), in the menu like the game. A running one is shut down
// first.
void startGame(uint32_t levelSeed);

// Starts level `number` the way a level change does: generates it, prints
// its lines, empties the collision world and rebuilds the game world.
void startLevel(uint32_t number);

// Shuts a started run down in the game's order; nothing when none runs.
void stopGame();

// Swallows standard output for its lifetime: a level start prints a line
// per pumpkin, which would bury the benchmark table.
using QuietStdout = plinkastrovenor::core::QuietStandardOutput;

}  // namespace plinkbench
