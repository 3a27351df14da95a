// The CPU side of the busiest level: starting level 50 (generation, the
// pumpkin lines, populating and rebuilding the world with its render
// targets), and one frame of world update and collision detection right
// after that start, with about 4,500 objects in the collision world.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include "BenchGame.h"
#include "app/AppState.h"
#include "app/Resources.h"

namespace app = plinkastrovenor::app;

namespace {

constexpr uint32_t kSeed = 5489u;
constexpr uint32_t kBusiestLevel = 50;
constexpr float kFrameTime = 1.0f / 60.0f;

void BM_LevelStart50(benchmark::State& state) {
  if (const char* reason = plinkbench::gameUnavailable()) {
    state.SkipWithError(reason);
    return;
  }
  plinkbench::startGame(kSeed);
  app::gameState->inMenu = false;
  for (auto _ : state) {
    plinkbench::startLevel(kBusiestLevel);
  }
  state.counters["objects"] = static_cast<double>(app::gameWorld->levelRoot->children.size());
  plinkbench::stopGame();
}

// The world's share of a pass of the frame loop: the updates, the culling
// of passed objects and the collision step. The ship is not steered, so
// every frame looks like the first one of the level: the asteroids tumble
// and every collision object has moved.
void BM_WorldFrame50(benchmark::State& state) {
  if (const char* reason = plinkbench::gameUnavailable()) {
    state.SkipWithError(reason);
    return;
  }
  plinkbench::startGame(kSeed);
  plinkbench::startLevel(kBusiestLevel);
  app::gameState->inMenu = false;
  // Crashes and pickups would print their lines.
  const plinkbench::QuietStdout quiet;
  for (auto _ : state) {
    app::mainCamera->update(kFrameTime);
    app::gameWorld->levelRoot->update(kFrameTime);
    app::gameWorld->playerRoot->update(kFrameTime);
    app::gameWorld->removePassedObjects();
    app::collisionDispatch.detectCollisions(*app::collisionWorld, *app::gameState);
  }
  state.counters["objects"] = static_cast<double>(app::collisionWorld->getNumCollisionObjects());
  plinkbench::stopGame();
}

BENCHMARK(BM_LevelStart50)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WorldFrame50)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
