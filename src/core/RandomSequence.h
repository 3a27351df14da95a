// The C library's rand() sequence as a value of the game's own: the same
// numbers from the same seed as glibc's srand()/rand(), but nothing else in
// the process can draw from it or seed it again. The OpenGL driver does
// both with the library's own sequence (Mesa's software renderer calls
// srand() and rand() when it compiles shaders), which would make a game
// played again from its seed take another course.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace plinkastrovenor::core {

class RandomSequence {
 public:
  // rand()'s largest value.
  static constexpr int32_t kMax = 2147483647;

  // A fresh sequence is the library's before any srand(): seeded with 1.
  explicit RandomSequence(uint32_t seed = 1) { reseed(seed); }

  // As srand(seed).
  void reseed(uint32_t seed);
  // As rand(): 0 to kMax.
  int32_t next();

  // Two sequences are equal when they give the same numbers from here on.
  bool operator==(const RandomSequence& other) const { return values_ == other.values_ && next_ == other.next_; }
  bool operator!=(const RandomSequence& other) const { return !(*this == other); }

 private:
  // glibc's additive feedback generator: each value is the sum of the ones
  // 31 and 3 places before it; the last 34 are kept, in a ring.
  static constexpr std::size_t kKept = 34;
  std::array<uint32_t, kKept> values_{};
  std::size_t next_ = 0;  // where the next value goes
};

}  // namespace plinkastrovenor::core
