// The rules that change the level, and with it the world: a new game and
// the next level. The rest of the rules are game/Rules.h.
#pragma once

#include <glm/vec3.hpp>

#include "app/World.h"

namespace plinkastrovenor::app {

// When the world's menu asked for it: a fresh level 1 with three lives and no score,
// announced by its banner. Returns true when it started one.
bool applyNewGameRule(World& world);

// Starts the next level, with its banner, once the player has flown past
// the current one. Returns true when it did.
bool checkLevelCompletion(World& world, const glm::vec3& playerPosition);

}  // namespace plinkastrovenor::app
