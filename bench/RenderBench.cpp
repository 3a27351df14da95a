// GPU cost of whole frames at 1280x1024 next to the floor of the
// post-processing: the same number of full-screen passes with a one-fetch
// shader, rendered for real into a hidden window (Xvfb with Mesa on machines
// without a GPU). The floor is timed between the frames of the same run, so
// a busy machine slows both alike and their ratio stays comparable.
// Run from the run directory, where Shader/ and Resources/ are.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <string>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "BenchGame.h"
#include "BenchTiming.h"
#include "app/RenderFrame.h"
#include "app/Resources.h"
#include "app/Window.h"
#include "game/GameState.h"
#include "input/InputController.h"
#include "render/FrameView.h"
#include "render/GlObject.h"
#include "render/PostProcessing.h"
#include "render/RenderTargets.h"
#include "render/ShaderProgram.h"
#include "render/ShaderPrograms.h"
#include "scene/Camera.h"
#include "scene/GameWorld.h"
#include "scene/PlayerGroup.h"

namespace {

namespace app = plinkastrovenor::app;
namespace core = plinkastrovenor::core;
namespace input = plinkastrovenor::input;
namespace render = plinkastrovenor::render;
namespace scene = plinkastrovenor::scene;

using plinkbench::appWorld;
using plinkbench::median;

using plinkbench::kWindowHeight;
using plinkbench::kWindowWidth;

// The floor's full-screen passes: as many as the post-processing drew when
// every pass ran at the window's size (sixteen blur passes, the composite
// and the motion blur), which keeps its figures comparable with earlier runs.
constexpr int kPassesPerFrame = 18;
constexpr uint32_t kSeed = 5489u;
constexpr float kFrameTime = 1.0f / 60.0f;
// Half boost: four motion-blur samples per pixel.
constexpr float kBoost = 0.5f;

constexpr const char* kOneFetchShader = R"(#version 430 core
in vec2 screenCoord;
layout(location = 0) out vec4 color;
layout(binding = 0) uniform sampler2D image;
void main() { color = texelFetch(image, ivec2(gl_FragCoord.xy), 0); }
)";

// Processor time of every thread of the process: with a software
// renderer this is the GPU's work, and unlike the wall clock it does not
// grow when other programs take the cores.
double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Cost {
  double wall;  // seconds
  double cpu;   // seconds of all threads
};

// What draw() costs on the GPU: it is drawn, then waited for.
template <typename Draw>
Cost gpuCost(Draw draw) {
  const double cpuStart = processCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  draw();
  glFinish();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return {elapsed.count(), processCpuSeconds() - cpuStart};
}

template <typename Draw>
double gpuSeconds(Draw draw) {
  return gpuCost(draw).wall;
}

// The floor: eighteen one-fetch passes bounced between two RGBA16F targets
// of the window's size.
class FloorPasses {
 public:
  FloorPasses() {
    const std::filesystem::path fragment =
        std::filesystem::temp_directory_path() / "plink-bench-one-fetch.frag";
    std::ofstream(fragment) << kOneFetchShader;
    oneFetch_ = render::createShaderProgram(render::kBlurVertexFile, fragment.string(), {});
    std::filesystem::remove(fragment);
    for (size_t i = 0; i < framebuffers_.size(); ++i) {
      framebuffers_[i] = render::GlFramebuffer::create();
      textures_[i] = render::GlTexture::create();
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[i].id());
      glBindTexture(GL_TEXTURE_2D, textures_[i].id());
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, kWindowWidth, kWindowHeight, 0, GL_RGB, GL_FLOAT, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[i].id(), 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    bloomFinal_ = render::createBloomFinalProgram();
    // Only for its screen quad.
    quad_ = std::make_unique<render::RenderTargets>(1, 1, *bloomFinal_);
  }

  void draw() const {
    oneFetch_->use();
    glActiveTexture(GL_TEXTURE0);
    for (int pass = 0; pass < kPassesPerFrame; ++pass) {
      const auto target = static_cast<size_t>(pass % 2);
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[target].id());
      glBindTexture(GL_TEXTURE_2D, textures_[1 - target].id());
      quad_->drawScreenQuad();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

 private:
  std::unique_ptr<render::ShaderProgram> oneFetch_;
  std::array<render::GlFramebuffer, 2> framebuffers_;
  std::array<render::GlTexture, 2> textures_;
  std::unique_ptr<render::ShaderProgram> bloomFinal_;
  std::unique_ptr<render::RenderTargets> quad_;
};

void BM_FullScreenPassFloor(benchmark::State& state) {
  if (const char* reason = plinkbench::glUnavailable()) {
    state.SkipWithError(reason);
    return;
  }
  const FloorPasses floor;
  for (auto _ : state) {
    state.SetIterationTime(gpuSeconds([&] { floor.draw(); }));
  }
  state.counters["passes"] = kPassesPerFrame;
}

// What the bloom blur (filtering the bright part down, then the two
// half-size blur passes) costs next to one full-size one-fetch pass, both
// timed in turn over the same targets.
void BM_BloomBlurAgainstOneFetch(benchmark::State& state) {
  if (const char* reason = plinkbench::glUnavailable()) {
    state.SkipWithError(reason);
    return;
  }
  const FloorPasses floor;
  const auto downsample = render::createBloomDownsampleProgram();
  const auto blur = render::createBlurProgram();
  const auto bloomFinal = render::createBloomFinalProgram();
  const render::RenderTargets targets(kWindowWidth, kWindowHeight, *bloomFinal);
  std::vector<double> blurs;
  std::vector<double> floors;
  for (auto _ : state) {
    const Cost blurCost = gpuCost([&] { render::blurBrightPart(targets, *downsample, *blur); });
    const Cost floorCost = gpuCost([&] { floor.draw(); });
    blurs.push_back(blurCost.cpu);
    floors.push_back(floorCost.cpu / kPassesPerFrame);
    state.SetIterationTime(blurCost.wall);
  }
  state.counters["bloom_blur_cpu_ms"] = median(blurs) * 1e3;
  state.counters["one_fetch_pass_cpu_ms"] = median(floors) * 1e3;
  state.counters["in_one_fetch_passes"] = median(floors) > 0.0 ? median(blurs) / median(floors) : 0.0;
}

void BM_PostProcessingChain(benchmark::State& state) {
  if (const char* reason = plinkbench::glUnavailable()) {
    state.SkipWithError(reason);
    return;
  }
  const auto downsample = render::createBloomDownsampleProgram();
  const auto blur = render::createBlurProgram();
  const auto bloomFinal = render::createBloomFinalProgram();
  const auto motionBlur = render::createMotionBlurProgram();
  const render::RenderTargets targets(kWindowWidth, kWindowHeight, *bloomFinal);

  // A lit frame with something to bloom, and a wall across the view.
  glBindFramebuffer(GL_FRAMEBUFFER, targets.sceneFramebuffer.id());
  const float lit[] = {0.6f, 0.4f, 0.3f, 1.0f};
  const float bright[] = {1.2f, 0.2f, 0.1f, 1.0f};
  const float depthInfo[] = {0.99f, 0.0f, 1.0f, 1.0f};
  glClearBufferfv(GL_COLOR, render::kSceneLitColor, lit);
  glClearBufferfv(GL_COLOR, render::kSceneBrightPart, bright);
  glClearBufferfv(GL_COLOR, render::kSceneDepthInfo, depthInfo);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glEnable(GL_DEPTH_TEST);

  // Half boost, flying forward and steering a little between frames.
  const core::RenderSettings settings{};
  const glm::mat4 projection =
      glm::perspective(0.7853982f, static_cast<float>(kWindowWidth) / kWindowHeight, 0.1f, 100.0f);
  const glm::mat4 previous =
      projection * glm::translate(glm::mat4(1.0f), glm::vec3(0.05f, 0.0f, 0.4f));
  const glm::mat4 inverse = glm::inverse(projection);
  for (auto _ : state) {
    state.SetIterationTime(gpuSeconds([&] {
      render::applyBloom(targets, *downsample, *blur, *bloomFinal, settings);
      render::applyMotionBlur(targets, *motionBlur, inverse, previous, settings, kBoost);
    }));
  }
  state.counters["passes"] = kPassesPerFrame;
}

// A seeded level in play at half boost, at the render scale given in
// hundredths, for the frame benchmarks; ended by the destructor.
class FlyingGame {
 public:
  FlyingGame(int64_t level, int64_t scalePercent) {
    plinkbench::startGame(kSeed);
    if (level > 1) {
      plinkbench::startLevel(static_cast<uint32_t>(level));
    }
    appWorld().gameState->inMenu = false;
    appWorld().gameState->boost = kBoost;
    appWorld().gameWorld->setRenderScale(static_cast<float>(scalePercent) / 100.0f);
  }
  ~FlyingGame() { plinkbench::stopGame(); }
  FlyingGame(const FlyingGame&) = delete;
  FlyingGame& operator=(const FlyingGame&) = delete;

  // One frame's flight straight ahead, the world brought up to date.
  static void fly() {
    scene::PlayerGroup player(*appWorld().gameWorld);
    appWorld().inputController->updateFlight(kFrameTime, player, input::StepCommand{});
    appWorld().mainCamera->update(kFrameTime);
    appWorld().gameWorld->levelRoot->update(kFrameTime);
    appWorld().gameWorld->playerRoot->update(kFrameTime);
  }
};

// Whole frames of a seeded level in play (scene pass, sky, bloom, motion
// blur, HUD), flying straight ahead at half boost, at a render scale, each
// followed by the floor at the window's full size. Reports the medians of
// both and their ratio, by the wall clock and by processor time.
void BM_RenderFrame(benchmark::State& state) {
  if (const char* reason = plinkbench::gameUnavailable()) {
    state.SkipWithError(reason);
    return;
  }
  const FloorPasses floor;
  const FlyingGame game(state.range(0), state.range(1));

  std::vector<double> frames;
  std::vector<double> floors;
  std::vector<double> frameCpu;
  std::vector<double> floorCpu;
  {
    const plinkbench::QuietStdout quiet;
    for (auto _ : state) {
      FlyingGame::fly();
      const Cost frame = gpuCost([] { app::renderFrame(appWorld(), kBoost); });
      const Cost floorPasses = gpuCost([&] { floor.draw(); });
      frames.push_back(frame.wall);
      floors.push_back(floorPasses.wall);
      frameCpu.push_back(frame.cpu);
      floorCpu.push_back(floorPasses.cpu);
      state.SetIterationTime(frame.wall);
    }
  }
  const double frameMedian = median(frames);
  const double floorMedian = median(floors);
  state.counters["frame_ms"] = frameMedian * 1e3;
  state.counters["floor_ms"] = floorMedian * 1e3;
  state.counters["ratio"] = floorMedian > 0.0 ? frameMedian / floorMedian : 0.0;
  // The same from the processor time of all threads, which a shared,
  // loaded machine disturbs far less.
  const double frameCpuMedian = median(frameCpu);
  const double floorCpuMedian = median(floorCpu);
  state.counters["frame_cpu_ms"] = frameCpuMedian * 1e3;
  state.counters["floor_cpu_ms"] = floorCpuMedian * 1e3;
  state.counters["cpu_ratio"] = floorCpuMedian > 0.0 ? frameCpuMedian / floorCpuMedian : 0.0;
}

// What each part of a whole frame costs, each drawn and then waited for in
// the frame's own order: the scene pass, the bloom blur, the
// composite, the motion blur (with the scaling up below scale 1), and the
// HUD with the menu over it; then the floor. Medians in milliseconds, and
// each part's share of the floor.
void BM_FrameParts(benchmark::State& state) {
  if (const char* reason = plinkbench::gameUnavailable()) {
    state.SkipWithError(reason);
    return;
  }
  const FloorPasses floor;
  const FlyingGame game(state.range(0), state.range(1));
  const scene::GameWorld& world = *appWorld().gameWorld;
  const core::RenderSettings& settings = appWorld().renderSettings;

  std::vector<double> scene, blur, composite, motionBlur, hud, floors, frames;
  {
    const plinkbench::QuietStdout quiet;
    for (auto _ : state) {
      FlyingGame::fly();
      const render::FrameView frame = appWorld().frameViews.next(
          world.playerRoot->modelMatrix, appWorld().mainCamera->localView, appWorld().window.width,
          appWorld().window.height);
      scene.push_back(gpuSeconds([&] { world.renderScene(frame, settings); }));
      blur.push_back(gpuSeconds([&] {
        render::blurBrightPart(world.renderTargets, *world.bloomDownsampleProgram, *world.blurProgram);
      }));
      composite.push_back(
          gpuSeconds([&] { render::compositeBloom(world.renderTargets, *world.bloomFinalProgram, settings); }));
      motionBlur.push_back(gpuSeconds([&] {
        render::applyMotionBlur(world.renderTargets, *world.motionBlurProgram, glm::inverse(frame.viewProject),
                                frame.previousViewProject, settings, kBoost);
        render::upscaleToWindow(world.renderTargets, *world.upscaleProgram, world.windowWidth, world.windowHeight);
      }));
      appWorld().gameState->inMenu = true;
      hud.push_back(gpuSeconds([] { app::drawHudAndMenu(appWorld()); }));
      appWorld().gameState->inMenu = false;
      floors.push_back(gpuSeconds([&] { floor.draw(); }));
      frames.push_back(scene.back() + blur.back() + composite.back() + motionBlur.back() + hud.back());
      state.SetIterationTime(frames.back());
    }
  }
  const double floorMedian = median(floors);
  const auto report = [&](const char* name, const std::vector<double>& times) {
    state.counters[std::string(name) + "_ms"] = median(times) * 1e3;
    state.counters[std::string(name) + "_of_floor"] = floorMedian > 0.0 ? median(times) / floorMedian : 0.0;
  };
  report("scene", scene);
  report("bloom_blur", blur);
  report("composite", composite);
  report("motion_blur", motionBlur);
  report("hud_menu", hud);
  report("parts_sum", frames);
  state.counters["floor_ms"] = floorMedian * 1e3;
}

// The frame at half scale against the frame at full scale, in turn in the
// same run and the same flight, so the machine's other work weighs on both
// alike: their ratio is what the half scale saves.
void BM_HalfScaleAgainstFull(benchmark::State& state) {
  if (const char* reason = plinkbench::gameUnavailable()) {
    state.SkipWithError(reason);
    return;
  }
  const FlyingGame game(state.range(0), 100);
  std::vector<double> full;
  std::vector<double> half;
  {
    const plinkbench::QuietStdout quiet;
    for (auto _ : state) {
      FlyingGame::fly();
      appWorld().gameWorld->setRenderScale(1.0f);
      full.push_back(gpuSeconds([] { app::renderFrame(appWorld(), kBoost); }));
      appWorld().gameWorld->setRenderScale(0.5f);
      half.push_back(gpuSeconds([] { app::renderFrame(appWorld(), kBoost); }));
      state.SetIterationTime(half.back());
    }
  }
  state.counters["full_ms"] = median(full) * 1e3;
  state.counters["half_ms"] = median(half) * 1e3;
  state.counters["half_to_full"] = median(full) > 0.0 ? median(half) / median(full) : 0.0;
}

BENCHMARK(BM_FullScreenPassFloor)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BloomBlurAgainstOneFetch)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9)
    ->Repetitions(1);
BENCHMARK(BM_PostProcessingChain)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
// Level 1 as a game starts; level 50 with the most rock in view; at render
// scales 1, 0.75 and 0.5 (in hundredths).
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"level", "scale"})
    ->Args({1, 100})
    ->Args({50, 100})
    ->Args({1, 75})
    ->Args({1, 50})
    ->Args({50, 50})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21)
    ->Repetitions(1);
BENCHMARK(BM_FrameParts)
    ->ArgNames({"level", "scale"})
    ->Args({1, 100})
    ->Args({50, 100})
    ->Args({1, 50})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->Repetitions(1);
BENCHMARK(BM_HalfScaleAgainstFull)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->Repetitions(1);

}  // namespace
