// MT19937 with its standard parameters.
#include "game/MersenneTwister.h"

namespace plinkastrovenor::game {

namespace {

constexpr size_t kShift = 397;
constexpr uint32_t kMatrix = 0x9908b0dfu;
constexpr uint32_t kUpperBit = 0x80000000u;
constexpr uint32_t kLowerBits = 0x7fffffffu;
constexpr uint32_t kSeedMultiplier = 1812433253u;

uint32_t mix(uint32_t upperFrom, uint32_t lowerFrom, uint32_t shifted) {
  const uint32_t y = (upperFrom & kUpperBit) | (lowerFrom & kLowerBits);
  return shifted ^ (y >> 1) ^ ((y & 1u) != 0 ? kMatrix : 0u);
}

}  // namespace

MersenneTwister::MersenneTwister(uint32_t seed) : next_(kStateSize) {
  state_[0] = seed;
  for (size_t i = 1; i < kStateSize; ++i) {
    const uint32_t previous = state_[i - 1];
    state_[i] = kSeedMultiplier * (previous ^ (previous >> 30)) + static_cast<uint32_t>(i);
  }
}

uint32_t MersenneTwister::operator()() {
  if (next_ >= kStateSize) {
    twist();
  }
  uint32_t y = state_[next_++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return y;
}

void MersenneTwister::discard(unsigned long long count) {
  // Outputs only come from the state; skipping them is moving the index,
  // twisting whenever it runs off the end. The twist stays lazy as in
  // operator(): a state used up exactly is twisted at the next draw.
  while (count > kStateSize - next_) {
    count -= kStateSize - next_;
    twist();
  }
  next_ += static_cast<size_t>(count);
}

void MersenneTwister::twist() {
  size_t i = 0;
  for (; i < kStateSize - kShift; ++i) {
    state_[i] = mix(state_[i], state_[i + 1], state_[i + kShift]);
  }
  for (; i < kStateSize - 1; ++i) {
    state_[i] = mix(state_[i], state_[i + 1], state_[i + kShift - kStateSize]);
  }
  state_[kStateSize - 1] = mix(state_[kStateSize - 1], state_[0], state_[kShift - 1]);
  next_ = 0;
}

}  // namespace plinkastrovenor::game
