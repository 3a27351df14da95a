// Start-up to the first frame: what the game does between opening its
// window and the first picture of the menu (game state with its sound board,
// level 1, shaders, models, textures, the sky, the world and its render
// targets, the HUD, then one rendered frame). Window creation itself is
// left out: the benchmarks share one window.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BenchGame.h"
#include "BenchTiming.h"
#include "app/RenderFrame.h"
#include "app/Resources.h"
#include "app/WorldServices.h"
#include "game/GameState.h"
#include "game/Level.h"
#include "render/SkyBox.h"

namespace app = plinkastrovenor::app;
namespace core = plinkastrovenor::core;
namespace audio = plinkastrovenor::audio;
namespace game = plinkastrovenor::game;
namespace render = plinkastrovenor::render;

using plinkbench::appWorld;
using plinkbench::glSecondsOf;
using plinkbench::median;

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
    app::renderFrame(appWorld(), 0.0f);
    glFinish();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());
  }
  plinkbench::stopGame();
}

// Where a start's time goes, step by step in the game's order, at the
// render scale given in hundredths: the game state with its sound board,
// level 1, every resource (of which the sky's six face images, loaded again
// on their own beside it), and the first frame of the menu.
void BM_StartupParts(benchmark::State& state) {
  if (const char* reason = plinkbench::gameUnavailable()) {
    state.SkipWithError(reason);
    return;
  }
  const float scale = static_cast<float>(state.range(0)) / 100.0f;
  std::vector<double> gameState, level, resources, sky, firstFrame, total;
  for (auto _ : state) {
    plinkbench::stopGame();
    const plinkbench::QuietStdout quiet;
    gameState.push_back(glSecondsOf([] {
      appWorld().services = std::make_unique<app::WorldServices>(game::kHighscoreFileName, audio::VolumeLevels{});
      appWorld().services->startMenuMusic();
      appWorld().gameState = std::make_unique<game::GameState>();
    }));
    level.push_back(glSecondsOf([] { appWorld().currentLevel = appWorld().gameState->startNextLevel(5489u); }));
    resources.push_back(glSecondsOf([scale] { app::initResources(appWorld(), scale); }));
    firstFrame.push_back(glSecondsOf([] { app::renderFrame(appWorld(), 0.0f); }));
    total.push_back(gameState.back() + level.back() + resources.back() + firstFrame.back());
    sky.push_back(glSecondsOf([] { const render::SkyBox skyBox(render::kSkyBoxFaces); }));
    state.SetIterationTime(total.back());
  }
  plinkbench::stopGame();
  state.counters["game_state_ms"] = median(gameState) * 1e3;
  state.counters["level_ms"] = median(level) * 1e3;
  state.counters["resources_ms"] = median(resources) * 1e3;
  state.counters["of_which_sky_ms"] = median(sky) * 1e3;
  state.counters["first_frame_ms"] = median(firstFrame) * 1e3;
  state.counters["total_ms"] = median(total) * 1e3;
}

// One start per repetition; five repetitions give the median.
BENCHMARK(BM_StartupToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_StartupParts)
    ->ArgName("scale")
    ->Arg(100)
    ->Arg(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(1);

}  // namespace
