// The spread of frame times over a stretch of play: how many frames, and
// the median and the 95th percentile of their times, kept in fixed memory
// however long the stretch.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace plinkastrovenor::core {

class FrameTimeStatistics {
 public:
  // Times are kept to this resolution...
  static constexpr float kResolutionSeconds = 0.0001f;
  // ...up to this time; longer frames count as this long.
  static constexpr float kLongestSeconds = 1.0f;

  // Counts one frame of `seconds` (times that are not positive and finite
  // are passed over).
  void add(float seconds);
  // Forgets every frame.
  void clear();

  int64_t frames() const { return frames_; }
  // The time that `fraction` (0 to 1) of the frames take at most, to the
  // resolution (the middle of its step); 0 before any frame.
  float quantile(float fraction) const;
  float median() const { return quantile(0.5f); }
  float percentile95() const { return quantile(0.95f); }

 private:
  static constexpr size_t kSteps = 10000;  // kLongestSeconds / kResolutionSeconds
  std::array<uint32_t, kSteps> counts_{};
  int64_t frames_ = 0;
};

}  // namespace plinkastrovenor::core
