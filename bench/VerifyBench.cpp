// Checking a kept game without a window: how many steps a second the
// simulation runs, and what a ten-minute game (36,000 steps) costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ReplayCheck.h"
#include "game/Replay.h"
#include "input/StepInput.h"

namespace {

constexpr double kTenMinutesOfSteps = 10.0 * 60.0 * 60.0;

// A game with fire held from its first step, on a course of its own, long
// enough that it ends by its loss rather than by running out of steps.
std::string writeFiringGame() {
  plinkastrovenor::game::Replay replay;
  replay.gameVersion = "bench";
  replay.randomSeed = 1;
  for (uint32_t level = 0; level < 50; ++level) {
    replay.levelSeeds.push_back(5489u + level);
  }
  replay.steps.assign(static_cast<std::size_t>(kTenMinutesOfSteps), plinkastrovenor::input::kStepFire);
  const std::string path = (std::filesystem::temp_directory_path() / "plink-bench-verify.plreplay").string();
  std::ofstream out(path, std::ios::binary);
  plinkastrovenor::game::writeReplay(replay, out);
  return path;
}

void BM_VerifyReplay(benchmark::State& state) {
  const std::string path = writeFiringGame();
  uint64_t steps = 0;
  double wallSeconds = 0.0;
  double cpuSeconds = 0.0;
  for (auto _ : state) {
    const auto wallStart = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    std::string error;
    const plinkastrovenor::app::ReplayCheck check = plinkastrovenor::app::checkReplayFile(path, error);
    cpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    steps += check.steps;
  }
  // The processor's time is the machine's cost; the wall time grows with
  // whatever else runs beside the check.
  const double stepsPerCpuSecond = static_cast<double>(steps) / cpuSeconds;
  state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
  state.counters["steps_per_cpu_s"] = stepsPerCpuSecond;
  state.counters["ten_minute_game_cpu_s"] = kTenMinutesOfSteps / stepsPerCpuSecond;
  state.counters["ten_minute_game_wall_s"] = kTenMinutesOfSteps * wallSeconds / static_cast<double>(steps);
  std::filesystem::remove(path);
}
BENCHMARK(BM_VerifyReplay)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
