// The step backlog of the frame loop.
#include "core/FixedSteps.h"

#include <algorithm>

namespace plinkastrovenor::core {

namespace {
// Frame times are single-precision differences of clock readings, off by
// microseconds; a backlog that short of a whole step counts as one, so a
// display at exactly the step rate gets one step every frame, not zero and
// two by turns.
constexpr double kRoundingSlack = 1.0e-4;
}  // namespace

FixedSteps::FixedSteps(double stepSeconds, double maxBacklogSeconds)
    : stepSeconds_(stepSeconds), maxBacklogSeconds_(maxBacklogSeconds) {}

void FixedSteps::add(double seconds) {
  backlog_ = std::min(backlog_ + std::max(seconds, 0.0), maxBacklogSeconds_);
}

bool FixedSteps::stepDue() const { return backlog_ + kRoundingSlack >= stepSeconds_; }

void FixedSteps::consumeStep() { backlog_ -= stepSeconds_; }

float FixedSteps::blend() const {
  return static_cast<float>(std::clamp(backlog_ / stepSeconds_, 0.0, 1.0));
}

}  // namespace plinkastrovenor::core
