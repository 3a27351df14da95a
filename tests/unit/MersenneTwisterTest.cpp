// The level generator's engine against std::mt19937: the same outputs, and
// a discard that lands exactly where std::mt19937::discard does.
#include <gtest/gtest.h>

#include <random>

#include "game/MersenneTwister.h"

using plinkastrovenor::game::MersenneTwister;

namespace {

// Outputs compared after every discard.
constexpr int kCompared = 1500;

}  // namespace

TEST(MersenneTwister, TheTenThousandthOutputOfSeed5489) {
  MersenneTwister engine(5489u);
  engine.discard(9999);
  EXPECT_EQ(engine(), 4123659995u);
}

TEST(MersenneTwister, DrawsLikeStdMt19937) {
  for (uint32_t seed : {0u, 1u, 5489u, 0xffffffffu}) {
    MersenneTwister ours(seed);
    std::mt19937 reference(seed);
    for (int i = 0; i < 5000; ++i) {
      ASSERT_EQ(ours(), reference()) << "seed " << seed << ", output " << i;
    }
  }
}

TEST(MersenneTwister, DiscardsLikeStdMt19937) {
  // Counts on, either side of and across the 624-word state boundary, the
  // level start's two million and two, and each after a few draws so that
  // the discard starts in the middle of a state.
  const unsigned long long counts[] = {0, 1, 2, 396, 397, 623, 624, 625, 1000, 1247, 1248, 1249, 2'000'002};
  const int drawsBefore[] = {0, 1, 100, 623, 624};
  for (unsigned long long count : counts) {
    for (int before : drawsBefore) {
      MersenneTwister ours(5489u);
      std::mt19937 reference(5489u);
      for (int i = 0; i < before; ++i) {
        ours();
        reference();
      }
      ours.discard(count);
      reference.discard(count);
      for (int i = 0; i < kCompared; ++i) {
        ASSERT_EQ(ours(), reference()) << "discard " << count << " after " << before << ", output " << i;
      }
    }
  }
}

TEST(MersenneTwister, SuccessiveDiscardsAddUp) {
  MersenneTwister ours(42u);
  std::mt19937 reference(42u);
  for (unsigned long long count : {300ull, 324ull, 1ull, 623ull, 5000ull}) {
    ours.discard(count);
    reference.discard(count);
    ASSERT_EQ(ours(), reference()) << "after discarding " << count;
  }
}
