// The CPU side of the busiest level: starting level 50 (generation, the
// pumpkin lines, populating and rebuilding the world with its render
// targets), and one frame of world update and collision detection right
// after that start, with about 4,500 objects in the collision world: once
// with the ship standing, once with the ship flying and six beams in flight,
// whose paths the collision step sweeps. Then the frame loop's own steps:
// one step, and the steps one displayed frame runs at 1, 5 and 60 frames
// per second.
// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>
#include <string>

#include "BenchGame.h"
#include "app/FrameLoop.h"
#include "app/GameRecording.h"
#include "app/Resources.h"
#include "app/Window.h"
#include "game/GameState.h"
#include "input/PlayerCommands.h"
#include "scene/Camera.h"
#include "scene/CollisionDispatch.h"
#include "scene/GameWorld.h"

namespace app = plinkastrovenor::app;
using plinkbench::appWorld;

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
  appWorld().gameState->inMenu = false;
  return true;
}

// The same with controls that hold fire and nothing else.
bool startBusiestLevelFiring(benchmark::State& state) {
  if (!startBusiestLevelInPlay(state)) {
    return false;
  }
  appWorld().playerCommands = std::make_unique<plinkastrovenor::input::PlayerCommands>(
      [](plinkastrovenor::input::Action action) { return action == plinkastrovenor::input::Action::kFire; },
      [] { return std::vector<plinkastrovenor::input::GamepadState>{}; });
  return true;
}

void BM_LevelStart50(benchmark::State& state) {
  if (const char* reason = plinkbench::gameUnavailable()) {
    state.SkipWithError(reason);
    return;
  }
  plinkbench::startGame(kSeed);
  appWorld().gameState->inMenu = false;
  for (auto _ : state) {
    plinkbench::startLevel(kBusiestLevel);
  }
  state.counters["objects"] = static_cast<double>(appWorld().gameWorld->levelRoot->children.size());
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
    appWorld().mainCamera->update(kFrameTime);
    appWorld().gameWorld->levelRoot->update(kFrameTime);
    appWorld().gameWorld->playerRoot->update(kFrameTime);
    appWorld().gameWorld->removePassedObjects();
    appWorld().collisionDispatch->detectCollisions(*appWorld().collisionWorld, *appWorld().gameState,
                                                   appWorld().gameWorld->fastMovers());
  }
  state.counters["objects"] = static_cast<double>(appWorld().collisionWorld->getNumCollisionObjects());
  plinkbench::stopGame();
}

// The same frame in flight: the player root moves at the level's start speed
// and the ship's collision object follows it, as the flight controls do;
// six beams fly ahead and are placed as the step places them. Every
// frame therefore sweeps the ship and six beams through the level's first
// slices. After two seconds the flight starts over from the level start.
void BM_WorldFrame50Flying(benchmark::State& state) {
  if (!startBusiestLevelInPlay(state)) {
    return;
  }
  const plinkbench::QuietStdout quiet;
  auto& world = *appWorld().gameWorld;
  const glm::mat4 start = world.playerRoot->modelMatrix;
  const float step = static_cast<float>(appWorld().gameState->speed) * kFrameTime;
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
      world.spaceship->fireLaser(world.playerRoot->modelMatrix, *appWorld().collisionWorld);
    }
    appWorld().mainCamera->update(kFrameTime);
    world.levelRoot->update(kFrameTime);
    world.playerRoot->update(kFrameTime);
    world.removePassedObjects();
    appWorld().collisionDispatch->detectCollisions(*appWorld().collisionWorld, *appWorld().gameState,
                                                   world.fastMovers());
    world.placeTrailingCollisions();
  }
  state.counters["objects"] = static_cast<double>(appWorld().collisionWorld->getNumCollisionObjects());
  plinkbench::stopGame();
}

// The steps of one displayed frame at a level-50 start, through the frame
// loop's own advance (rules, controls with fire held, updates, culling,
// collisions): 15 steps at 1 frame per second (the catch-up bound), 12 at
// 5 and one at 60. The flight starts over from the level start every two
// seconds of game time, before it reaches the end of the tunnel's start.
void BM_StepsPerFrame50(benchmark::State& state) {
  if (!startBusiestLevelFiring(state)) {
    return;
  }
  const plinkbench::QuietStdout quiet;
  auto& world = *appWorld().gameWorld;
  const glm::mat4 start = world.playerRoot->modelMatrix;
  const float frameTime = 1.0f / static_cast<float>(state.range(0));
  app::FrameLoop loop(appWorld(), glfwGetTime);
  constexpr uint64_t kStepsPerFlight = 120;
  uint64_t flightStart = 0;
  for (auto _ : state) {
    if (loop.stepsRun() - flightStart >= kStepsPerFlight) {
      world.playerRoot->modelMatrix = start;
      flightStart = loop.stepsRun();
    }
    loop.advance(frameTime);
  }
  const double steps = static_cast<double>(loop.stepsRun());
  state.counters["steps_per_frame"] = steps / static_cast<double>(state.iterations());
  state.counters["objects"] = static_cast<double>(appWorld().collisionWorld->getNumCollisionObjects());
  appWorld().playerCommands.reset();
  plinkbench::stopGame();
}

// What recording a game adds to a step: reading the controls into the
// step's input byte and keeping it.
void BM_RecordStep(benchmark::State& state) {
  if (!startBusiestLevelFiring(state)) {
    return;
  }
  const plinkbench::QuietStdout quiet;
  const std::string folder = (std::filesystem::temp_directory_path() / "plink-bench-replays").string();
  plinkastrovenor::game::ReplayLibrary library(folder);
  {
    // The recorder hands the game state its seed source back when it goes,
    // so it goes before the game does.
    app::GameRecorder recorder(*appWorld().gameState, library, std::nullopt);
    recorder.gameStarting();
    for (auto _ : state) {
      appWorld().playerCommands->readFrame();
      plinkastrovenor::input::StepCommand command = appWorld().playerCommands->takeStep();
      recorder.stepStarting(command);
    }
    state.counters["bytes"] = static_cast<double>(recorder.replay().steps.size());
  }
  appWorld().playerCommands.reset();
  plinkbench::stopGame();
}

BENCHMARK(BM_LevelStart50)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WorldFrame50)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WorldFrame50Flying)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RecordStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepsPerFrame50)->Arg(60)->Arg(5)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
