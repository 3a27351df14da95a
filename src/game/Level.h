// One level: its parameters, all derived from the level number, and its grid
// of cell letters from a seeded random walk.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace plinkastrovenor::game {

// Cell letters of the grid.
constexpr char kRouteCell = 'r';
constexpr char kPumpkinCell = 'p';
constexpr char kAsteroidCell = 'a';
constexpr char kMarkedFreeCell = 's';
constexpr char kEmptyCell = 'v';

// The cells lie this many units apart in every direction, slices along -z;
// x and y index 1 sit on the flight axis.
constexpr double kCellSpacing = 4.0;

// Source of the one 32-bit seed each generated level starts from: the
// operating system's random source, a course, a replay's seeds, or a test's
// fixed seed.
using SeedSource = std::function<uint32_t()>;
uint32_t osRandomSeed();

class Level {
 public:
  // The number is clamped to 1..50.
  explicit Level(int32_t requestedNumber);

  // Allocates and fills the grid from the seed.
  void generate(uint32_t seed);

  int32_t number;
  double baseSpeed;
  double asteroidDensity;
  double pumpkinDensity = 0.1;
  double sCellDensity = 0.01;
  uint32_t length;
  uint32_t width = 3;
  uint32_t height = 3;
  // grid[slice][x][y]; slice 0 is where the flight starts.
  std::vector<std::vector<std::vector<char>>> grid;
};

}  // namespace plinkastrovenor::game
