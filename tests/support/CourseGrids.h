// A course's levels as the tests compare them: the grids of its first
// three levels, made from the course's seeds as a game on it makes them.
#pragma once

#include <cstdint>
#include <vector>

#include "game/Level.h"
#include "game/LevelSeeds.h"

namespace plinktest {

using CourseGrids = std::vector<std::vector<std::vector<std::vector<char>>>>;

inline CourseGrids courseGrids(uint32_t course) {
  const plinkastrovenor::game::SeedSource seeds = plinkastrovenor::game::seededLevelSeeds(course);
  CourseGrids levels;
  for (int number = 1; number <= 3; ++number) {
    plinkastrovenor::game::Level level(number);
    level.generate(seeds());
    levels.push_back(level.grid);
  }
  return levels;
}

}  // namespace plinktest
