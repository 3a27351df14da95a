// GPU cost of the post-processing chain at 1280x1024 next to the floor of
// the same number of full-screen passes with a one-fetch shader, rendered
// for real into a hidden window (Xvfb with Mesa on machines without a GPU).
// Run from the run directory, where Shader/ is.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "app/Window.h"
#include "input/Toggles.h"
#include "render/PostProcessing.h"
#include "render/RenderTargets.h"
#include "render/ShaderPrograms.h"

namespace {

namespace app = plinkastrovenor::app;
namespace render = plinkastrovenor::render;

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
// Sixteen blur passes, the composite and the motion blur.
constexpr int kPassesPerFrame = 18;

constexpr const char* kOneFetchShader = R"(#version 430 core
in vec2 screenCoord;
layout(location = 0) out vec4 color;
layout(binding = 0) uniform sampler2D image;
void main() { color = texelFetch(image, ivec2(gl_FragCoord.xy), 0); }
)";

// Empty when there is nothing to draw with; the reason otherwise.
const char* unavailable() {
  static const bool window = app::openHiddenWindow(kWidth, kHeight);
  if (!window) {
    return "no X display with OpenGL 4.3 (start Xvfb and set DISPLAY)";
  }
  if (!std::filesystem::exists(render::kBlurFragmentFile)) {
    return "Shader/ not found: run from the run directory";
  }
  return nullptr;
}

// Every figure is GPU time: the passes are drawn, then waited for.
template <typename Draw>
void timeFrames(benchmark::State& state, Draw draw) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    glFinish();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());
  }
}

void BM_FullScreenPassFloor(benchmark::State& state) {
  if (const char* reason = unavailable()) {
    state.SkipWithError(reason);
    return;
  }
  const std::filesystem::path fragment =
      std::filesystem::temp_directory_path() / "plink-bench-one-fetch.frag";
  std::ofstream(fragment) << kOneFetchShader;
  const auto oneFetch = render::createShaderProgram(render::kBlurVertexFile, fragment.string());
  std::filesystem::remove(fragment);
  const auto bloomFinal = render::createBloomFinalProgram();
  const render::RenderTargets targets(kWidth, kHeight, *bloomFinal);

  oneFetch->use();
  glActiveTexture(GL_TEXTURE0);
  timeFrames(state, [&] {
    for (int pass = 0; pass < kPassesPerFrame; ++pass) {
      const auto target = static_cast<size_t>(pass % 2);
      glBindFramebuffer(GL_FRAMEBUFFER, targets.pingPongFramebuffers[target]);
      glBindTexture(GL_TEXTURE_2D, targets.pingPongTextures[1 - target]);
      targets.drawScreenQuad();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  });
  state.counters["passes"] = kPassesPerFrame;
}

void BM_PostProcessingChain(benchmark::State& state) {
  if (const char* reason = unavailable()) {
    state.SkipWithError(reason);
    return;
  }
  const auto blur = render::createBlurProgram();
  const auto bloomFinal = render::createBloomFinalProgram();
  const auto motionBlur = render::createMotionBlurProgram();
  const render::RenderTargets targets(kWidth, kHeight, *bloomFinal);

  // A lit frame with something to bloom, and a wall across the view.
  glBindFramebuffer(GL_FRAMEBUFFER, targets.sceneFramebuffer);
  const float lit[] = {0.6f, 0.4f, 0.3f, 1.0f};
  const float bright[] = {1.2f, 0.2f, 0.1f, 1.0f};
  const float depthInfo[] = {0.99f, 0.0f, 1.0f, 1.0f};
  glClearBufferfv(GL_COLOR, render::kSceneLitColor, lit);
  glClearBufferfv(GL_COLOR, render::kSceneBrightPart, bright);
  glClearBufferfv(GL_COLOR, render::kSceneDepthInfo, depthInfo);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glEnable(GL_DEPTH_TEST);

  // Half boost, flying forward and steering a little between frames.
  plinkastrovenor::input::resetToggles();
  const glm::mat4 projection =
      glm::perspective(0.7853982f, static_cast<float>(kWidth) / kHeight, 0.1f, 100.0f);
  const glm::mat4 previous =
      projection * glm::translate(glm::mat4(1.0f), glm::vec3(0.05f, 0.0f, 0.4f));
  const glm::mat4 inverse = glm::inverse(projection);
  timeFrames(state, [&] {
    render::applyBloom(targets, *blur, *bloomFinal);
    render::applyMotionBlur(targets, *motionBlur, inverse, previous, 0.5f);
  });
  state.counters["passes"] = kPassesPerFrame;
}

BENCHMARK(BM_FullScreenPassFloor)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PostProcessingChain)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
