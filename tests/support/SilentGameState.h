// A game state for tests that need no sound: its sound board finds no audio
// device (fast and silent), and the lines it prints while starting are
// swallowed.
#pragma once

#include <memory>

#include "game/GameState.h"

namespace plinktest {

std::unique_ptr<plinkastrovenor::game::GameState> silentGameState();

}  // namespace plinktest
