// What the work at the window's own size costs in a full-HD window while
// the scene is drawn small (the dynamic render scale on a software
// renderer): the clear of the window, the scale-up, the HUD, the menu with
// its dimming cover, the pause shade and the buffer swap. These do not get
// cheaper with the render scale, so they bound the frame rate of a large
// window. Run from the run directory, where Shader/ and Resources/ are.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchGame.h"
#include "BenchTiming.h"
#include "app/RenderFrame.h"
#include "app/WindowSize.h"
#include "game/GameState.h"
#include "render/PostProcessing.h"
#include "scene/GameWorld.h"
#include "ui/Hud.h"

namespace {

namespace app = plinkastrovenor::app;
namespace render = plinkastrovenor::render;
namespace scene = plinkastrovenor::scene;

using plinkbench::appWorld;
using plinkbench::glSecondsOf;
using plinkbench::median;

constexpr uint32_t kSeed = 5489u;
constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;
// About where the dynamic scale settles at this size on a software renderer.
constexpr float kScale = 0.35f;

void BM_WindowPasses(benchmark::State& state) {
  if (const char* reason = plinkbench::gameUnavailable()) {
    state.SkipWithError(reason);
    return;
  }
  plinkbench::startGame(kSeed);
  glfwSetWindowSize(appWorld().window.handle, kWidth, kHeight);
  app::followFramebufferSize(appWorld(), {kWidth, kHeight});
  appWorld().gameWorld->letRenderScaleVary(true);
  appWorld().gameWorld->setRenderScale(kScale);
  auto& gameState = *appWorld().gameState;
  gameState.inMenu = false;

  std::vector<double> clear, upscale, hud, menu, menuCover, pause, swap, whole, wholeMenu;
  {
    const plinkbench::QuietStdout quiet;
    for (auto _ : state) {
      whole.push_back(glSecondsOf([] { app::renderFrame(appWorld(), 0.0f); }));
      // A frame of the menu over a lost game, which dims the scene.
      gameState.inMenu = true;
      gameState.lastGameScore = 1234.0;
      wholeMenu.push_back(glSecondsOf([] { app::renderFrame(appWorld(), 0.0f); }));
      gameState.inMenu = false;
      gameState.lastGameScore = -1.0;
      // The parts: what a clear of the whole window costs (the frame
      // draws none), the scale-up, the HUD, the menu with its dimming at
      // the window's size and the dimming alone into the picture before it
      // is scaled up, the pause shade, the swap.
      clear.push_back(glSecondsOf([] {
        glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      }));
      upscale.push_back(glSecondsOf([] {
        const scene::GameWorld& world = *appWorld().gameWorld;
        render::upscaleToWindow(world.renderTargets, *world.upscaleProgram, world.windowWidth, world.windowHeight);
      }));
      hud.push_back(glSecondsOf([] { app::drawHudAndMenu(appWorld()); }));
      gameState.inMenu = true;
      gameState.lastGameScore = 1234.0;
      menu.push_back(glSecondsOf([] { app::drawHudAndMenu(appWorld()); }));
      menuCover.push_back(glSecondsOf([] {
        const scene::GameWorld& world = *appWorld().gameWorld;
        glBindFramebuffer(GL_FRAMEBUFFER, world.renderTargets.outputFramebuffer());
        glViewport(0, 0, world.renderTargets.drawnWidth(), world.renderTargets.drawnHeight());
        glEnable(GL_BLEND);
        appWorld().hud->drawMenuCover();
        glDisable(GL_BLEND);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, world.windowWidth, world.windowHeight);
      }));
      gameState.inMenu = false;
      gameState.lastGameScore = -1.0;
      gameState.paused = true;
      pause.push_back(glSecondsOf([] { app::drawHudAndMenu(appWorld()); }));
      gameState.paused = false;
      swap.push_back(glSecondsOf([] { glfwSwapBuffers(appWorld().window.handle); }));
      state.SetIterationTime(whole.back());
    }
  }
  const auto report = [&](const char* name, const std::vector<double>& times) {
    state.counters[std::string(name) + "_ms"] = median(times) * 1e3;
  };
  report("frame_in_play", whole);
  report("frame_in_menu", wholeMenu);
  report("window_clear", clear);
  report("upscale", upscale);
  report("hud", hud);
  report("menu_dimmed_in_window", menu);
  report("menu_cover_in_picture", menuCover);
  report("hud_paused", pause);
  report("swap", swap);
  plinkbench::stopGame();
  glfwSetWindowSize(appWorld().window.handle, plinkbench::kWindowWidth, plinkbench::kWindowHeight);
  app::followFramebufferSize(appWorld(), {plinkbench::kWindowWidth, plinkbench::kWindowHeight});
}

BENCHMARK(BM_WindowPasses)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->Repetitions(1);

}  // namespace
