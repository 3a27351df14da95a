// Our own copy of the C library's sequence gives rand()'s numbers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/RandomSequence.h"

using plinkastrovenor::core::RandomSequence;

TEST(RandomSequence, GivesTheLibrarysNumbersForEverySeed) {
  for (const uint32_t seed : {0u, 1u, 7u, 5489u, 127773u, 0x7FFFFFFFu, 0x9E3779B9u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(seed);
    std::srand(seed);
    RandomSequence sequence(seed);
    for (int draw = 0; draw < 2000; ++draw) {
      ASSERT_EQ(sequence.next(), std::rand()) << "draw " << draw;
    }
  }
}

TEST(RandomSequence, StartsAsTheLibraryDoesAndReseedsAlone) {
  std::srand(1);
  const int first = std::rand();
  RandomSequence fresh;
  EXPECT_EQ(fresh.next(), first);
  RandomSequence sequence;
  sequence.next();
  sequence.reseed(1);
  std::srand(99);  // the library's sequence is not ours
  EXPECT_EQ(sequence.next(), first);
}
