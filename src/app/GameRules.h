// The level changes over the world: a new game and the next level replace
// the level and set the world up for it. What decides them is in
// game/Rules.h.
#pragma once

#include <glm/vec3.hpp>

#include "app/World.h"
#include "game/Level.h"

namespace plinkastrovenor::app {

// When the world's menu asked for it: a fresh level 1 with a full set of
// lives and no score, announced by its banner. Its seed comes from
// levelSeeds. Returns true when it started one.
bool applyNewGameRule(World& world, const game::SeedSource& levelSeeds);

// Starts the next level, from a seed of levelSeeds, with its banner, once
// the player has flown past the current one. Returns true when it did.
bool checkLevelCompletion(World& world, const glm::vec3& playerPosition, const game::SeedSource& levelSeeds);

}  // namespace plinkastrovenor::app
