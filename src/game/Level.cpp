// Level parameters and grid generation.
#include "game/Level.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <random>

#include "game/MersenneTwister.h"

namespace plinkastrovenor::game {


uint32_t osRandomSeed() {
  std::random_device device;
  return device();
}

namespace {

// The single-precision constants widened to double: with them every level's
// length is exactly 100 + 30 * number.
constexpr double kSpeedOffset = static_cast<double>(0.1f);
constexpr double kDensityOffset = static_cast<double>(0.05f);
constexpr int32_t kFirstLevel = 1;
constexpr int32_t kLastLevel = 50;
// Draws thrown away after seeding, so that nearby seeds diverge.
constexpr unsigned long long kDiscardedEngineOutputs = 2'000'002;

// A uniform double in [0, 1] from two successive engine outputs.
class UnitDraw {
 public:
  explicit UnitDraw(uint32_t seed) : engine_(seed) {}
  double operator()() {
    const double low = engine_();
    const double high = engine_();
    return (low + high * 4294967296.0) / 18446744073709551616.0;
  }
  void discard(unsigned long long outputs) { engine_.discard(outputs); }

 private:
  // std::mt19937's outputs, with a discard that skips the tempering.
  MersenneTwister engine_;
};

// One step of the route along an axis of the given size: off a border it
// moves inwards, in between a draw picks the direction.
void stepAlong(uint32_t& coordinate, uint32_t size, UnitDraw& draw) {
  if (coordinate == 0) {
    coordinate = 1;
  } else if (coordinate == size - 1) {
    --coordinate;
  } else if (draw() > 0.5) {
    --coordinate;
  } else {
    ++coordinate;
  }
}

}  // namespace

Level::Level(int32_t requestedNumber)
    : number(std::clamp(requestedNumber, kFirstLevel, kLastLevel)),
      baseSpeed(number * 1.5 / 50 + kSpeedOffset),
      asteroidDensity((1 - std::exp(-number / 5.0)) * 0.3 + kDensityOffset),
      length(static_cast<uint32_t>(baseSpeed * 1000)) {}

void Level::generate(uint32_t seed) {
  const uint32_t sliceCount = length;
  if (sliceCount == 0) {
    return;
  }
  if (width != 3 || height != 3) {
    std::cout << "only works for 3x3 levels for now!";
  }
  grid.assign(sliceCount, std::vector<std::vector<char>>(width, std::vector<char>(height, kEmptyCell)));

  uint32_t routeX = width / 2;
  uint32_t routeY = height / 2;
  grid[0][routeX][routeY] = kRouteCell;
  // The walk below starts at slice 2; slice 1 repeats the start slice.
  if (sliceCount > 1) {
    grid[1] = grid[0];
  }

  UnitDraw draw(seed);
  draw.discard(kDiscardedEngineOutputs);

  const int64_t pumpkinInterval =
      static_cast<int64_t>(sliceCount / (sliceCount * pumpkinDensity + 1));
  int64_t pumpkinCountdown = pumpkinInterval;

  for (uint32_t z = 2; z < sliceCount; ++z) {
    if (draw() > 0.5) {
      if (draw() < 0.5 && width > 1) {
        stepAlong(routeX, width, draw);
      } else if (height > 1) {
        stepAlong(routeY, height, draw);
      }
    }
    for (uint32_t x = 0; x < width; ++x) {
      for (uint32_t y = 0; y < height; ++y) {
        if (x == routeX && y == routeY) {
          grid[z][x][y] = kRouteCell;
          if (pumpkinCountdown == 0) {
            grid[z][x][y] = kPumpkinCell;
            // Clear the approach so a pumpkin can always be reached.
            for (uint32_t back = 1; back <= 3 && back <= z; ++back) {
              grid[z - back][x][y] = kEmptyCell;
            }
            draw();
            pumpkinCountdown = pumpkinInterval;
          }
          --pumpkinCountdown;
        } else if (draw() < asteroidDensity) {
          grid[z][x][y] = kAsteroidCell;
        } else {
          grid[z][x][y] = draw() < sCellDensity ? kMarkedFreeCell : kEmptyCell;
        }
      }
    }
  }
}

}  // namespace plinkastrovenor::game
