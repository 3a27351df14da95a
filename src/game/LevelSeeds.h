// Where the levels' seeds come from when the player names a course.
#pragma once

#include <cstdint>

#include "game/Level.h"

namespace plinkastrovenor::game {

// Seeds drawn from MT19937 seeded with seed: the same number gives the same
// levels in the same order, on every run and machine.
SeedSource seededLevelSeeds(uint32_t seed);

}  // namespace plinkastrovenor::game
