// The game's one world as the GL tests reach it: the game hands it down
// from its entry point, the tests' fixtures start their games in it.
#pragma once

#include "app/World.h"

namespace plinktest {

inline plinkastrovenor::app::World& appWorld() { return plinkastrovenor::app::processWorld(); }

}  // namespace plinktest
