// The CPU side of the busiest level: starting level 50 (generation, the
// pumpkin lines, populating and rebuilding the world with its render
// targets), and one frame of world update and collision detection right
// after that start, with about 4,500 objects in the collision world: once
// with the ship standing, once with the ship flying and six beams in flight,
// whose paths the collision step sweeps.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <glm/gtc/matrix_transform.hpp>

#include "BenchGame.h"
#include "app/AppState.h"
#include "app/Resources.h"
#include "scene/CollisionDispatch.h"

namespace app = plinkastrovenor::app;

namespace {

constexpr uint32_t kSeed = 5489u;
constexpr uint32_t kBusiestLevel = 50;
constexpr float kFrameTime = 1.0f / 60.0f;

// The busiest level started and in play; false (the benchmark skipped) when
// the game cannot start here.
bool startBusiestLevelInPlay(benchmark::State& state) {
  if (const char* reason = plinkbench::gameUnavailable()) {
    state.SkipWithError(reason);
    return false;
  }
  plinkbench::startGame(kSeed);
  plinkbench::startLevel(kBusiestLevel);
  app::gameState->inMenu = false;
  return true;
}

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
  if (!startBusiestLevelInPlay(state)) {
    return;
  }
  // Crashes and pickups would print their lines.
  const plinkbench::QuietStdout quiet;
  for (auto _ : state) {
    app::mainCamera->update(kFrameTime);
    app::gameWorld->levelRoot->update(kFrameTime);
    app::gameWorld->playerRoot->update(kFrameTime);
    app::gameWorld->removePassedObjects();
    app::collisionDispatch.detectCollisions(*app::collisionWorld, *app::gameState,
                                            app::gameWorld->fastMovers());
  }
  state.counters["objects"] = static_cast<double>(app::collisionWorld->getNumCollisionObjects());
  plinkbench::stopGame();
}

// The same frame in flight: the player root moves at the level's start speed
// and the ship's collision object follows it, as the flight controls do;
// six beams fly ahead and are placed as their drawing places them. Every
// frame therefore sweeps the ship and six beams through the level's first
// slices. After two seconds the flight starts over from the level start.
void BM_WorldFrame50Flying(benchmark::State& state) {
  if (!startBusiestLevelInPlay(state)) {
    return;
  }
  const plinkbench::QuietStdout quiet;
  auto& world = *app::gameWorld;
  const glm::mat4 start = world.playerRoot->modelMatrix;
  const float step = static_cast<float>(app::gameState->speed) * kFrameTime;
  constexpr int kBeams = 6;
  constexpr int kFramesPerFlight = 120;
  int frame = 0;
  for (auto _ : state) {
    if (++frame % kFramesPerFlight == 0) {
      world.playerRoot->modelMatrix = start;
    }
    world.playerRoot->modelMatrix = glm::translate(world.playerRoot->modelMatrix, glm::vec3(0, 0, -step));
    plinkastrovenor::scene::setCollisionTransform(*world.spaceship->collisionObject,
                                                  world.playerRoot->modelMatrix * world.spaceship->transform);
    if (world.spaceship->lasers.size() < kBeams) {
      world.spaceship->fireLaser(world.playerRoot->modelMatrix, *app::collisionWorld);
    }
    app::mainCamera->update(kFrameTime);
    world.levelRoot->update(kFrameTime);
    world.playerRoot->update(kFrameTime);
    const float depth = world.playerRoot->modelMatrix[3][2];
    for (const auto& beam : world.spaceship->lasers) {
      plinkastrovenor::scene::setCollisionTransform(*beam->collisionObject,
                                                    glm::translate(beam->transform, glm::vec3(0, 0, depth)));
    }
    world.removePassedObjects();
    app::collisionDispatch.detectCollisions(*app::collisionWorld, *app::gameState, world.fastMovers());
  }
  state.counters["objects"] = static_cast<double>(app::collisionWorld->getNumCollisionObjects());
  plinkbench::stopGame();
}

BENCHMARK(BM_LevelStart50)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WorldFrame50)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WorldFrame50Flying)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
