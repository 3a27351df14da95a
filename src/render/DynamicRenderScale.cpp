// A ladder of render scales, each a tenth less area than the one above,
// climbed and descended by the frame times of half-second looks.
#include "render/DynamicRenderScale.h"

#include <algorithm>
#include <cmath>

namespace plinkastrovenor::render {

namespace {

// Steps from `from` down to `to` on a ladder of kAreaStep in area.
int32_t stepsBetween(float from, float to) {
  const double areaRatio = static_cast<double>(from) * from / (static_cast<double>(to) * to);
  return static_cast<int32_t>(std::ceil(std::log(areaRatio) / std::log(DynamicRenderScale::kAreaStep) - 1e-6));
}

}  // namespace

DynamicRenderScale::DynamicRenderScale(float targetFramesPerSecond, float smallest, float largest)
    : targetFrameSeconds_(1.0f / (targetFramesPerSecond > 0.0f && std::isfinite(targetFramesPerSecond)
                                      ? targetFramesPerSecond
                                      : kDefaultTargetFramesPerSecond)),
      smallest_(std::min(smallest, largest)),
      largest_(largest) {
  lowestStep_ = largest_ > smallest_ ? std::max(stepsBetween(largest_, smallest_), 0) : 0;
}

float DynamicRenderScale::scale() const {
  const float onLadder = largest_ * static_cast<float>(std::pow(kAreaStep, -0.5 * step_));
  return std::max(onLadder, smallest_);
}

float DynamicRenderScale::addFrame(float frameSeconds) {
  if (!(frameSeconds > 0.0f) || !std::isfinite(frameSeconds)) {
    return scale();
  }
  if (skipNext_) {
    skipNext_ = false;
    return scale();
  }
  sinceChange_ += frameSeconds;
  lookSeconds_ += frameSeconds;
  ++lookFrames_;
  const bool mayChange = sinceChange_ >= kDecisionSeconds;
  if (mayChange && frameSeconds > kSuddenDropFactor * targetFrameSeconds_) {
    changeBy(kMostStepsDown);
    return scale();
  }
  if (lookSeconds_ < kDecisionSeconds) {
    return scale();
  }
  const float mean = lookSeconds_ / static_cast<float>(lookFrames_);
  startLook();
  if (!mayChange) {
    return scale();
  }
  const float highest = kLowerAbove * targetFrameSeconds_;
  if (mean > highest) {
    // Drawing time follows the area, so the area shrinks about as much as
    // the frames are too slow.
    changeBy(std::clamp(stepsBetween(std::sqrt(mean), std::sqrt(highest)), 1, kMostStepsDown));
  } else if (mean < kRaiseBelow * targetFrameSeconds_) {
    changeBy(-1);
  }
  return scale();
}

void DynamicRenderScale::changeBy(int32_t steps) {
  const int32_t next = std::clamp(step_ + steps, 0, lowestStep_);
  startLook();
  if (next == step_) {
    return;
  }
  step_ = next;
  sinceChange_ = 0.0f;
}

void DynamicRenderScale::startLook() {
  lookSeconds_ = 0.0f;
  lookFrames_ = 0;
}

}  // namespace plinkastrovenor::render
