// Level generation: a level-50 grid, the discarded warm-up draws included.
#include <benchmark/benchmark.h>

#include "game/Level.h"

namespace {

void BM_LevelGeneration50(benchmark::State& state) {
  for (auto _ : state) {
    plinkastrovenor::game::Level level(50);
    level.generate(5489);
    benchmark::DoNotOptimize(level.grid.data());
  }
}
BENCHMARK(BM_LevelGeneration50)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
