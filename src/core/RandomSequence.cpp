// glibc's TYPE_3 random(): seeding by a Park-Miller sequence, then 310
// values thrown away.
#include "core/RandomSequence.h"

namespace plinkastrovenor::core {

namespace {
constexpr std::size_t kLag = 31;
constexpr std::size_t kSeparation = 3;
constexpr int kDiscarded = 310;
}  // namespace

void RandomSequence::reseed(uint32_t seed) {
  // The library turns a seed of 0 into 1 and takes it as a signed word.
  int32_t word = static_cast<int32_t>(seed == 0 ? 1u : seed);
  values_[0] = static_cast<uint32_t>(word);
  for (std::size_t i = 1; i < kLag; ++i) {
    // 16807 * word mod (2^31 - 1) without overflow (Schrage's method).
    const int32_t hi = word / 127773;
    const int32_t lo = word % 127773;
    word = 16807 * lo - 2836 * hi;
    if (word < 0) {
      word += kMax;
    }
    values_[i] = static_cast<uint32_t>(word);
  }
  for (std::size_t i = kLag; i < kKept; ++i) {
    values_[i] = values_[i - kLag];
  }
  next_ = 0;
  for (int i = 0; i < kDiscarded; ++i) {
    next();
  }
}

int32_t RandomSequence::next() {
  const uint32_t value = values_[(next_ + kKept - kLag) % kKept] + values_[(next_ + kKept - kSeparation) % kKept];
  values_[next_] = value;
  next_ = (next_ + 1) % kKept;
  return static_cast<int32_t>(value >> 1);
}

}  // namespace plinkastrovenor::core
