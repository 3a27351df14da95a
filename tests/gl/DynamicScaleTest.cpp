// The dynamic render scale in the game's own frame loop, on this machine's
// software renderer: a full-HD window, far too large to draw at full scale
// thirty times a second, settles well below half scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "AppWorld.h"
#include "TestWorld.h"
#include "WholeGameStart.h"
#include "game/GameState.h"
#include "render/DynamicRenderScale.h"
#include "render/RenderScale.h"
#include "render/RenderTargets.h"
#include "scene/GameWorld.h"

namespace render = plinkastrovenor::render;
using plinktest::appWorld;

namespace {

constexpr uint32_t kSeed = 5489;
// Long enough for the scale to come down from full to its lowest step.
constexpr double kPlaySeconds = 8.0;

}  // namespace

TEST(DynamicScale, AFullHdWindowSettlesBelowHalfScale) {
  plinktest::TestWorld world(kSeed, true);
  // Grown after the start, whose first passes are drawn small and quick.
  const plinktest::ScopedWindowSize fullHd(1920, 1080);
  ASSERT_TRUE(appWorld().dynamicRenderScale);
  ASSERT_TRUE(world.world->renderScaleVaries());
  world.frame(0.0f);
  world.press(plinkastrovenor::input::Action::kMenuChoose);

  // Each pass is handed the real time the one before it took, as the
  // game's clock would.
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  float lastFrame = 1.0f / 60.0f;
  std::vector<float> frames;
  std::vector<float> scales;
  while (std::chrono::duration<double>(Clock::now() - start).count() < kPlaySeconds) {
    const Clock::time_point before = Clock::now();
    world.frame(lastFrame);
    lastFrame = std::chrono::duration<float>(Clock::now() - before).count();
    frames.push_back(lastFrame);
    scales.push_back(world.world->renderScale());
  }
  ASSERT_FALSE(world.state->inMenu);
  const render::RenderTargets& targets = world.world->renderTargets;
  // Made once at the window's size; the scale only chose the part drawn.
  EXPECT_TRUE(targets.hasSize(1920, 1080));
  const float settled = world.world->renderScale();
  std::vector<float> last(frames.end() - std::min<std::ptrdiff_t>(frames.size(), 20), frames.end());
  std::sort(last.begin(), last.end());
  std::printf("%zu frames; scale %.2f at the end (%dx%d drawn), median of the last %zu frames %.1f ms\n",
              frames.size(), settled, targets.drawnWidth(), targets.drawnHeight(), last.size(),
              1000.0f * last[last.size() / 2]);
  EXPECT_LT(settled, 0.5f);
  EXPECT_EQ(targets.drawnWidth(), render::scaledSide(1920, settled));
}
