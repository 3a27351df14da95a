// The 32-bit Mersenne Twister MT19937 that generates the levels: output for
// output the same engine as std::mt19937, but with a discard that only runs
// the state twists. A level start throws two million outputs away, and
// std::mt19937::discard draws (and tempers) every one of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace plinkastrovenor::game {

class MersenneTwister {
 public:
  using result_type = uint32_t;

  // The standard initialisation from one 32-bit seed.
  explicit MersenneTwister(uint32_t seed);

  // The next tempered output.
  uint32_t operator()();

  // Skips `count` outputs: afterwards the engine gives what it would have
  // given after `count` calls.
  void discard(unsigned long long count);

 private:
  static constexpr size_t kStateSize = 624;

  // Regenerates the whole state; the next output is word 0.
  void twist();

  std::array<uint32_t, kStateSize> state_;
  // The word the next output is tempered from; kStateSize when the state is
  // used up (as right after seeding).
  size_t next_;
};

}  // namespace plinkastrovenor::game
