// Start-up to the first frame: what the game does between opening its
// window and the first picture of the menu (game state with its sound board,
// level 1, shaders, models, textures, the sky, the world and its render
// targets, the HUD, then one rendered frame). Window creation itself is
// left out: the benchmarks share one window.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchGame.h"
#include "app/AppState.h"
#include "app/RenderFrame.h"
#include "app/Resources.h"

namespace app = plinkastrovenor::app;

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
  if (const char* reason = plinkbench::gameUnavailable()) {
    state.SkipWithError(reason);
    return;
  }
  for (auto _ : state) {
    // The previous run's shut-down is not part of a start.
    plinkbench::stopGame();
    const auto start = std::chrono::steady_clock::now();
    plinkbench::startGame(5489u);
    app::renderFrame(0.0f);
    glFinish();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());
  }
  plinkbench::stopGame();
}

// One start per repetition; five repetitions give the median.
BENCHMARK(BM_StartupToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
