// Level parameters for every number, and the seeded grid.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "game/Level.h"

using plinkastrovenor::game::Level;

namespace {

// Checks the numbers a Level derives from its level number and the grid that generate() fills from
// a seed. The grid is read as grid[z][x][y]: a slice along the level's length, then a cell of its
// 3 x 3 section. Some tests compare with fixed values for one known seed, while others check rules
// over several seeds and levels. countCells tallies the cell characters for the fixed totals and
// can leave slice 1 out of them. generate() has to run before the grid is read.
std::map<char, int> countCells(const Level& level, bool skipSliceOne) {
  std::map<char, int> counts;
  for (size_t z = 0; z < level.grid.size(); ++z) {
    if (skipSliceOne && z == 1) {
      continue;
    }
    for (const auto& column : level.grid[z]) {
      for (char cell : column) {
        ++counts[cell];
      }
    }
  }
  return counts;
}

}  // namespace

TEST(Level, ParametersForEveryNumber) {
  for (int32_t number = 1; number <= 50; ++number) {
    SCOPED_TRACE(number);
    const Level level(number);
    EXPECT_EQ(level.number, number);
    EXPECT_EQ(level.length, 100u + 30u * static_cast<uint32_t>(number));
    EXPECT_EQ(level.width, 3u);
    EXPECT_EQ(level.height, 3u);
    EXPECT_DOUBLE_EQ(level.pumpkinDensity, 0.1);
    EXPECT_DOUBLE_EQ(level.sCellDensity, 0.01);
  }
  // The comparison is exact. The excess of about 1.49e-9 over 0.13 is what 0.1f carries once
  // widened to double, so a plain 0.13 would fail here.
  EXPECT_EQ(Level(1).baseSpeed, 0.13000000149011612);
  // The densities are written to six decimals, so the tolerance is half a unit of the last one.
  EXPECT_NEAR(Level(1).asteroidDensity, 0.104381, 5e-7);
  EXPECT_NEAR(Level(10).asteroidDensity, 0.309399, 5e-7);
}

TEST(Level, NumbersAreClampedToOneToFifty) {
  const std::vector<std::pair<int32_t, int32_t>> cases = {
      {0, 1}, {-7, 1}, {INT32_MIN, 1}, {51, 50}, {1000, 50}, {INT32_MAX, 50}};
  for (const auto& [requested, expected] : cases) {
    const Level level(requested);
    EXPECT_EQ(level.number, expected) << requested;
  }
  // The length must come from the clamped number: 100 + 30 * 50 = 1600, where an unclamped 51
  // would give 1630.
  EXPECT_EQ(Level(51).length, 1600u);
  EXPECT_NEAR(Level(51).asteroidDensity, 0.349986, 5e-7);
}

TEST(Level, SeededGridMatchesTheKnownWalk) {
  Level level(1);
  level.generate(5489);
  // Stops the test on a wrong size, because the indexing below relies on it: 100 + 30 * 1 = 130
  // slices.
  ASSERT_EQ(level.grid.size(), 130u);

  const auto counts = countCells(level, true);
  EXPECT_EQ(counts.at('a'), 98);
  EXPECT_EQ(counts.at('p'), 14);
  EXPECT_EQ(counts.at('s'), 10);
  EXPECT_EQ(counts.at('r'), 105);

  // Cells as x, y for slices 2 to 10. The pumpkin in slice 11 at (0, 1) is one step on from the
  // last of them, (0, 0).
  const std::vector<std::pair<int, int>> route = {{2, 1}, {1, 1}, {0, 1}, {1, 1}, {1, 1},
                                                  {1, 0}, {0, 0}, {0, 0}, {0, 0}};
  for (size_t i = 0; i < route.size(); ++i) {
    const auto [x, y] = route[i];
    EXPECT_EQ(level.grid[2 + i][x][y], 'r') << "slice " << 2 + i;
  }
  EXPECT_EQ(level.grid[11][0][1], 'p');
}

TEST(Level, GridKeepsItsPromises) {
  for (uint32_t seed : {1u, 5489u, 123456789u}) {
    for (int32_t number : {1, 17, 50}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " level " << number);
      Level level(number);
      level.generate(seed);
      // The start slice and the one after it hold only the centre route cell.
      for (size_t z = 0; z < 2; ++z) {
        for (int x = 0; x < 3; ++x) {
          for (int y = 0; y < 3; ++y) {
            EXPECT_EQ(level.grid[z][x][y], x == 1 && y == 1 ? 'r' : 'v');
          }
        }
      }
      std::vector<size_t> pumpkinSlices;
      for (size_t z = 2; z < level.grid.size(); ++z) {
        int routeCells = 0;
        for (int x = 0; x < 3; ++x) {
          for (int y = 0; y < 3; ++y) {
            const char cell = level.grid[z][x][y];
            routeCells += cell == 'r' || cell == 'p';
            if (cell == 'p') {
              pumpkinSlices.push_back(z);
              // The approach to a pumpkin is always clear.
              for (size_t back = 1; back <= 3; ++back) {
                EXPECT_EQ(level.grid[z - back][x][y], 'v');
              }
            }
          }
        }
        // Not exactly one: clearing the approach to a pumpkin can take the route cell out of a
        // slice.
        EXPECT_LE(routeCells, 1);
      }
      // Without this, a grid with no pumpkins would pass the loop below unchecked.
      ASSERT_FALSE(pumpkinSlices.empty());
      for (size_t i = 0; i < pumpkinSlices.size(); ++i) {
        // Slices 11, 20, 29 and so on. In the 130 slices of level 1 the last is 11 + 9 * 13 = 128,
        // which makes the 14 pumpkins counted above.
        EXPECT_EQ(pumpkinSlices[i], 11 + 9 * i);
      }
    }
  }
}

// The grid is a function of the seed: the same seed gives it again, also
// after other seeds were used in between, and other seeds give other grids.
TEST(Level, SameSeedSameGrid) {
  // Builds a new Level for each call, so equal grids can't come from one object's leftover state.
  const auto gridFrom = [](uint32_t seed) {
    Level level(30);
    level.generate(seed);
    return level.grid;
  };
  const auto first = gridFrom(42);
  EXPECT_NE(gridFrom(43), first);
  EXPECT_NE(gridFrom(7), first);
  EXPECT_EQ(gridFrom(42), first);
}

TEST(Level, RouteMovesAtMostOneStepPerSlice) {
  Level level(50);
  level.generate(7);
  // The walk starts from the centre route cell of slice 1.
  int lastX = 1;
  int lastY = 1;
  size_t lastZ = 1;
  // Slices cleared in front of a pumpkin hide the route; it still moved
  // at most one cell per slice across them.
  for (size_t z = 2; z < level.grid.size(); ++z) {
    for (int x = 0; x < 3; ++x) {
      for (int y = 0; y < 3; ++y) {
        const char cell = level.grid[z][x][y];
        if (cell == 'r' || cell == 'p') {
          // Steps are counted along x and y, so a diagonal move costs two. If the route is seen in
          // slice 7 and next in slice 11, it may have moved up to 4 cells.
          EXPECT_LE(static_cast<size_t>(std::abs(x - lastX) + std::abs(y - lastY)), z - lastZ)
              << "slice " << z;
          lastX = x;
          lastY = y;
          lastZ = z;
        }
      }
    }
  }
}
