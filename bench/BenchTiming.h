// Timing helpers shared by the benchmarks that time their parts one by one.
#pragma once

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace plinkbench {

// The seconds `work` takes, with the GL work it queued finished too.
template <typename Work>
double glSecondsOf(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  glFinish();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The middle value (the upper one of an even count); 0 when there is none.
inline double median(std::vector<double> values) {
  if (values.empty()) {
    return 0.0;
  }
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace plinkbench
