// A game state with the world's services for tests that need no sound: the
// sound board finds no audio device (fast and silent), and the lines it
// prints while starting are swallowed.
#pragma once

#include <memory>

#include "app/WorldServices.h"
#include "game/GameState.h"

namespace plinktest {

std::unique_ptr<plinkastrovenor::game::GameState> silentGameState();

// The sound board (without a device) and no highscore file.
std::unique_ptr<plinkastrovenor::app::WorldServices> silentServices();

}  // namespace plinktest
