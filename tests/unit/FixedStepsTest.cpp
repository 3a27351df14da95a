// The step backlog: whole steps at any frame rate, a bounded catch-up.
#include <gtest/gtest.h>

#include <vector>

#include "core/FixedSteps.h"

namespace core = plinkastrovenor::core;

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kMaxBacklog = 0.25;

// The steps each frame runs when frames of the given length follow each
// other, with the frame time rounded to single precision as the clock does.
std::vector<int> stepsPerFrame(double frameSeconds, int frames) {
  core::FixedSteps steps(kStep, kMaxBacklog);
  std::vector<int> counts;
  for (int frame = 0; frame < frames; ++frame) {
    steps.add(static_cast<float>(frameSeconds));
    int count = 0;
    while (steps.stepDue()) {
      steps.consumeStep();
      ++count;
    }
    counts.push_back(count);
  }
  return counts;
}

}  // namespace

TEST(FixedSteps, EveryFrameRateRunsTheStepsItsTimeHolds) {
  struct Case {
    double frameSeconds;
    int stepsEachFrame;
  };
  // 2 s and 0.5 s frames are past the catch-up bound: 0.25 s of steps each.
  const std::vector<Case> cases{{1.0 / 60.0, 1}, {1.0 / 30.0, 2}, {0.1, 6}, {0.5, 15}, {2.0, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameSeconds);
    EXPECT_EQ(stepsPerFrame(c.frameSeconds, 50), std::vector<int>(50, c.stepsEachFrame));
  }
}

TEST(FixedSteps, AFastDisplayStepsEveryFewFramesAndBlendsBetween) {
  core::FixedSteps steps(kStep, kMaxBacklog);
  // 240 Hz: four frames to a step; the blend climbs through the step.
  std::vector<float> blends;
  int stepsRun = 0;
  for (int frame = 0; frame < 8; ++frame) {
    steps.add(kStep / 4.0);
    while (steps.stepDue()) {
      steps.consumeStep();
      ++stepsRun;
    }
    blends.push_back(steps.blend());
  }
  EXPECT_EQ(stepsRun, 2);
  EXPECT_NEAR(blends[0], 0.25f, 1e-3f);
  EXPECT_NEAR(blends[2], 0.75f, 1e-3f);
  EXPECT_NEAR(blends[4], 0.25f, 1e-3f);
}

TEST(FixedSteps, TimeGoingBackwardsAddsNothing) {
  core::FixedSteps steps(kStep, kMaxBacklog);
  steps.add(-1.0);
  EXPECT_FALSE(steps.stepDue());
  EXPECT_EQ(steps.blend(), 0.0f);
}
