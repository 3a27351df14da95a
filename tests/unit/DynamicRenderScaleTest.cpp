// The dynamic render scale against simulated renderers: frame times that
// follow the drawn area, with and without noise.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "render/DynamicRenderScale.h"

namespace {

using plinkastrovenor::render::DynamicRenderScale;

constexpr float kTargetFps = 30.0f;
constexpr float kTarget = 1.0f / kTargetFps;

// A frame's time for the scale it is drawn at and the seconds played.
using Renderer = std::function<float(float scale, float seconds)>;

// A renderer whose frame time is a fixed part plus a part per drawn area.
Renderer areaRenderer(float fixedSeconds, float fullAreaSeconds) {
  return [=](float scale, float) { return fixedSeconds + fullAreaSeconds * scale * scale; };
}

// The same, each frame off by up to `spread` (a fraction) either way.
Renderer noisyAreaRenderer(float fixedSeconds, float fullAreaSeconds, float spread) {
  auto engine = std::make_shared<std::mt19937>(7u);
  return [=](float scale, float) {
    std::uniform_real_distribution<float> noise(1.0f - spread, 1.0f + spread);
    return (fixedSeconds + fullAreaSeconds * scale * scale) * noise(*engine);
  };
}

struct ScaleRun {
  std::vector<float> changeTimes;  // when the scale changed
  float lowest = 1.0f;
  float highest = 0.0f;
  float last = 1.0f;
};

ScaleRun play(DynamicRenderScale& scale, const Renderer& renderer, float seconds, float from = 0.0f) {
  ScaleRun run;
  float now = from;
  float current = scale.scale();
  while (now < from + seconds) {
    const float frame = renderer(current, now);
    now += frame;
    const float next = scale.addFrame(frame);
    if (next != current) {
      run.changeTimes.push_back(now);
    }
    current = next;
    run.lowest = std::min(run.lowest, current);
    run.highest = std::max(run.highest, current);
  }
  run.last = current;
  return run;
}

void expectChangesApart(const ScaleRun& run, const std::string& name) {
  for (size_t i = 1; i < run.changeTimes.size(); ++i) {
    EXPECT_GE(run.changeTimes[i] - run.changeTimes[i - 1], DynamicRenderScale::kDecisionSeconds - 1e-4f)
        << name << ": change " << i;
  }
}

TEST(DynamicRenderScale, SettlesWhereTheFramesMeetTheTargetWithoutSwinging) {
  struct Case {
    std::string name;
    Renderer renderer;
    float lowestSettled;  // the settled scale lies in this range
    float highestSettled;
    size_t mostLateChanges;  // changes in the last 20 of 30 seconds
  };
  const std::vector<Case> cases = {
      // 64 ms at full size: the scale that gives 26 to 32 ms is 0.61 to 0.68.
      {"too slow at full size", areaRenderer(0.004f, 0.060f), 0.58f, 0.72f, 0},
      {"fast enough everywhere", areaRenderer(0.004f, 0.010f), 1.0f, 1.0f, 0},
      {"too slow even at the smallest", areaRenderer(0.040f, 0.5f), 0.25f, 0.25f, 0},
      {"noisy, a fifth either way", noisyAreaRenderer(0.004f, 0.060f, 0.2f), 0.55f, 0.75f, 1},
      {"noisy, two fifths either way", noisyAreaRenderer(0.004f, 0.060f, 0.4f), 0.5f, 0.75f, 4},
      // Two frames in three fast, one slow (but under twice the target).
      {"uneven frames", [](float scale, float seconds) {
         const float area = 0.004f + 0.06f * scale * scale;
         return static_cast<int>(seconds * 97.0f) % 3 == 0 ? area * 1.6f : area * 0.7f;
       }, 0.5f, 0.8f, 2},
  };
  for (const Case& c : cases) {
    DynamicRenderScale scale(kTargetFps, 0.25f, 1.0f);
    const ScaleRun settling = play(scale, c.renderer, 10.0f);
    const ScaleRun settled = play(scale, c.renderer, 20.0f, 10.0f);
    EXPECT_GE(settled.lowest, c.lowestSettled) << c.name;
    EXPECT_LE(settled.highest, c.highestSettled) << c.name;
    EXPECT_LE(settled.changeTimes.size(), c.mostLateChanges) << c.name;
    expectChangesApart(settling, c.name);
    expectChangesApart(settled, c.name);
  }
}

TEST(DynamicRenderScale, ClimbsBackWhenTheFramesGetFast) {
  DynamicRenderScale scale(kTargetFps, 0.25f, 1.0f);
  const ScaleRun slow = play(scale, areaRenderer(0.03f, 0.2f), 10.0f);
  EXPECT_FLOAT_EQ(slow.last, 0.25f);
  // One step of a tenth of the area at most every half second: from a
  // sixteenth of the area to all of it in 29 steps, under 15 seconds.
  const ScaleRun fast = play(scale, areaRenderer(0.002f, 0.01f), 16.0f, 10.0f);
  EXPECT_FLOAT_EQ(fast.last, 1.0f);
  EXPECT_GE(fast.changeTimes.size(), 20u);
  expectChangesApart(fast, "climbing");
  for (size_t i = 1; i < fast.changeTimes.size(); ++i) {
    EXPECT_LT(fast.changeTimes[i] - fast.changeTimes[i - 1], 0.6f) << "climbs without pausing";
  }
}

TEST(DynamicRenderScale, StepsAreATenthOfTheArea) {
  DynamicRenderScale scale(kTargetFps, 0.25f, 1.0f);
  play(scale, areaRenderer(0.03f, 0.2f), 10.0f);
  float previous = scale.scale();
  for (int i = 0; i < 40; ++i) {
    const float next = scale.addFrame(0.05f * kTarget);
    if (next != previous && next < 1.0f) {
      EXPECT_NEAR(next * next / (previous * previous), 1.1f, 1e-3f) << "from " << previous;
    }
    previous = next;
  }
}

TEST(DynamicRenderScale, OneFrameOverTwiceTheTargetDropsAtOnce) {
  struct Case {
    float slowFrame;  // in target frame times
    bool dropsAtOnce;
  };
  for (const Case c : {Case{2.5f, true}, Case{10.0f, true}, Case{1.9f, false}}) {
    DynamicRenderScale scale(kTargetFps, 0.25f, 1.0f);
    // Settled at full size with frames of 60% of the target.
    for (int i = 0; i < 60; ++i) {
      scale.addFrame(0.6f * kTarget);
    }
    ASSERT_FLOAT_EQ(scale.scale(), 1.0f);
    const float after = scale.addFrame(c.slowFrame * kTarget);
    if (c.dropsAtOnce) {
      // Half the area, in one change.
      EXPECT_NEAR(after * after, 1.0f / std::pow(1.1f, 7.0f), 1e-3f) << c.slowFrame;
    } else {
      EXPECT_FLOAT_EQ(after, 1.0f) << c.slowFrame;
    }
  }
}

TEST(DynamicRenderScale, NoTwoChangesWithinHalfASecond) {
  DynamicRenderScale scale(kTargetFps, 0.25f, 1.0f);
  for (int i = 0; i < 60; ++i) {
    scale.addFrame(0.6f * kTarget);
  }
  const float dropped = scale.addFrame(3.0f * kTarget);
  ASSERT_LT(dropped, 1.0f);
  // More slow frames right after the drop wait for the look to end.
  float seconds = 0.0f;
  while (seconds + 3.0f * kTarget < DynamicRenderScale::kDecisionSeconds) {
    EXPECT_FLOAT_EQ(scale.addFrame(3.0f * kTarget), dropped) << seconds;
    seconds += 3.0f * kTarget;
  }
  EXPECT_LT(scale.addFrame(3.0f * kTarget), dropped);
}

TEST(DynamicRenderScale, SkippedAndUnusableFramesAreNotCounted) {
  DynamicRenderScale scale(kTargetFps, 0.25f, 1.0f);
  for (int i = 0; i < 60; ++i) {
    scale.addFrame(0.6f * kTarget);
  }
  scale.skipNextFrame();
  EXPECT_FLOAT_EQ(scale.addFrame(1.0f), 1.0f);  // a level was built in it
  for (const float unusable : {0.0f, -1.0f, NAN, INFINITY}) {
    EXPECT_FLOAT_EQ(scale.addFrame(unusable), 1.0f) << unusable;
  }
  // Only the one frame was skipped.
  EXPECT_LT(scale.addFrame(1.0f), 1.0f);
}

TEST(DynamicRenderScale, KeepsWithinItsBoundsAndTarget) {
  struct Case {
    float targetFps;
    float smallest;
    float largest;
    float expectedTarget;
    float expectedSmallest;
  };
  const std::vector<Case> cases = {
      {30.0f, 0.25f, 1.0f, 1.0f / 30.0f, 0.25f},
      {60.0f, 0.25f, 0.5f, 1.0f / 60.0f, 0.25f},
      // A largest scale below the smallest (a memory budget) wins.
      {30.0f, 0.25f, 0.2f, 1.0f / 30.0f, 0.2f},
      {0.0f, 0.25f, 1.0f, 1.0f / 30.0f, 0.25f},
      {NAN, 0.25f, 1.0f, 1.0f / 30.0f, 0.25f},
  };
  for (const Case& c : cases) {
    DynamicRenderScale scale(c.targetFps, c.smallest, c.largest);
    EXPECT_FLOAT_EQ(scale.targetFrameSeconds(), c.expectedTarget);
    EXPECT_FLOAT_EQ(scale.smallest(), c.expectedSmallest);
    EXPECT_FLOAT_EQ(scale.scale(), c.largest);
    const ScaleRun slow = play(scale, areaRenderer(0.5f, 0.5f), 20.0f);
    EXPECT_FLOAT_EQ(slow.last, c.expectedSmallest) << c.largest;
    const ScaleRun fast = play(scale, areaRenderer(0.0001f, 0.0001f), 20.0f, 20.0f);
    EXPECT_FLOAT_EQ(fast.last, c.largest);
    EXPECT_LE(fast.highest, c.largest);
  }
}

}  // namespace
