// Named courses: a seeded sequence of level seeds.
#include "game/LevelSeeds.h"

#include <memory>
#include <random>

namespace plinkastrovenor::game {

SeedSource seededLevelSeeds(uint32_t seed) {
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine] { return static_cast<uint32_t>((*engine)()); };
}

}  // namespace plinkastrovenor::game
