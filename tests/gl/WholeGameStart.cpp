#include "WholeGameStart.h"

#include <GLFW/glfw3.h>

#include <cstdlib>
#include <memory>

#include "CaptureStdout.h"
#include "app/AppState.h"
#include "app/Resources.h"
#include "app/Window.h"
#include "app/WindowSize.h"
#include "game/Level.h"
#include "input/InputController.h"

namespace plinktest {

namespace app = plinkastrovenor::app;
namespace game = plinkastrovenor::game;
namespace input = plinkastrovenor::input;

void startWholeGame() {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  game::levelSeedSource = [] { return 5489u; };
  CaptureStream out;
  app::gameState = std::make_unique<game::GameState>();
  app::currentLevel = app::gameState->startNextLevel();
  app::initResources();
  // Nothing is held: tests drive the game through its state.
  app::inputController = std::make_unique<input::InputController>(
      app::window, app::gameState.get(), [](int) { return false; });
}

void stopWholeGame() {
  app::releaseResources();
  game::levelSeedSource = game::osRandomSeed;
}

bool resizeGameWindow(int width, int height) {
  glfwSetWindowSize(app::window, width, height);
  for (int attempt = 0; attempt < 200; ++attempt) {
    glfwPollEvents();
    const app::FramebufferSize size = app::gameWindowFramebufferSize();
    if (size.width == width && size.height == height) {
      return true;
    }
    glfwWaitEventsTimeout(0.01);
  }
  return false;
}

}  // namespace plinktest
