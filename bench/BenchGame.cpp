// Window, run directory checks and game start-up shared by the benchmarks.
#include "BenchGame.h"

#include <filesystem>
#include <memory>

#include "app/GameStart.h"
#include "app/Resources.h"
#include "app/Window.h"
#include "game/GameState.h"
#include "game/Level.h"
#include "render/ShaderPrograms.h"

namespace app = plinkastrovenor::app;
namespace core = plinkastrovenor::core;
namespace game = plinkastrovenor::game;
namespace input = plinkastrovenor::input;

namespace plinkbench {

const char* glUnavailable() {
  static const bool window = app::openHiddenWindow(appWorld().window, kWindowWidth, kWindowHeight);
  if (!window) {
    return "no X display with OpenGL 4.3 (start Xvfb and set DISPLAY)";
  }
  if (!std::filesystem::exists(plinkastrovenor::render::kBlurFragmentFile)) {
    return "Shader/ not found: run from the run directory";
  }
  return nullptr;
}

const char* gameUnavailable() {
  if (const char* reason = glUnavailable()) {
    return reason;
  }
  if (!std::filesystem::exists("Resources/spaceship.obj")) {
    return "Resources/ not found: run from the run directory after building the assets";
  }
  return nullptr;
}

void startGame(uint32_t levelSeed) {
  stopGame();
  QuietStdout quiet;
  app::GameStart start;
  start.levelSeeds = [levelSeed] { return levelSeed; };
  app::startGame(appWorld(), start);
}

void startLevel(uint32_t number) {
  QuietStdout quiet;
  appWorld().gameState->nextLevelNumber = number;
  // As a level change: the old level goes before the next is generated.
  appWorld().currentLevel.reset();
  appWorld().currentLevel = appWorld().gameState->startNextLevel(appWorld().levelSeeds());
  app::rebuildLevelWorld(appWorld());
}

void stopGame() {
  if (!appWorld().gameState) {
    return;
  }
  appWorld().releaseGame();
  // The next game starts with a fresh run's settings.
  appWorld().renderSettings = {};
  appWorld().frameViews.restart();
}

}  // namespace plinkbench
