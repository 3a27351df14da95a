/*
 * Every function here acts on the world that appWorld() returns, so what one test changes carries
 * over until something puts it back.
 */
#include "AppWorld.h"
#include "WholeGameStart.h"

#include <GLFW/glfw3.h>

#include <cstdlib>
#include <memory>

#include "CaptureStdout.h"
#include "app/GameStart.h"
#include "app/World.h"
#include "app/Resources.h"
#include "app/Window.h"
#include "app/WindowSize.h"
#include "game/Level.h"

namespace plinktest {

namespace app = plinkastrovenor::app;
namespace game = plinkastrovenor::game;

void startWholeGame() {
  // Must come before startGame, since SDL reads this variable when its audio starts; the 1
  // overwrites a value already set.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  CaptureStream out;
  app::GameStart start;
  // Nothing is held: tests drive the game through its state.
  start.keys = [](plinkastrovenor::input::Action) { return false; };
  start.levelSeeds = [] { return 5489u; };
  app::startGame(appWorld(), start);
}

void stopWholeGame() {
  appWorld().releaseGame();
}

void resetRenderSettings() {
  app::World& world = appWorld();
  world.renderSettings = {};
  world.frameTimes = {};
  world.frameViews.restart();
}

bool resizeGameWindow(int width, int height) {
  glfwSetWindowSize(appWorld().window.handle, width, height);
  // The resize arrives asynchronously: 200 tries with waits of up to 0.01 s give it about two
  // seconds at most, less when other events cut waits short.
  for (int attempt = 0; attempt < 200; ++attempt) {
    glfwPollEvents();
    const app::FramebufferSize size = app::gameWindowFramebufferSize(appWorld().window);
    if (size.width == width && size.height == height) {
      return true;
    }
    glfwWaitEventsTimeout(0.01);
  }
  return false;
}

}  // namespace plinktest
