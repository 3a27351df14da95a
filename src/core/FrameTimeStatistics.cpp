// A histogram of frame times in steps of a tenth of a millisecond.
#include "core/FrameTimeStatistics.h"

#include <algorithm>
#include <cmath>

namespace plinkastrovenor::core {

void FrameTimeStatistics::add(float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
    return;
  }
  const auto step = static_cast<size_t>(std::min(seconds / kResolutionSeconds, static_cast<float>(kSteps - 1)));
  ++counts_[step];
  ++frames_;
}

void FrameTimeStatistics::clear() {
  counts_.fill(0);
  frames_ = 0;
}

float FrameTimeStatistics::quantile(float fraction) const {
  if (frames_ == 0) {
    return 0.0f;
  }
  // The frame at rank ceil(fraction x frames), counted from 1.
  const auto rank = std::clamp(static_cast<int64_t>(std::ceil(static_cast<double>(fraction) * frames_)),
                               int64_t{1}, frames_);
  int64_t seen = 0;
  for (size_t step = 0; step < kSteps; ++step) {
    seen += counts_[step];
    if (seen >= rank) {
      return (static_cast<float>(step) + 0.5f) * kResolutionSeconds;
    }
  }
  return kLongestSeconds;
}

}  // namespace plinkastrovenor::core
