// The run's game in start-up order.
#include "app/GameStart.h"

#include <memory>

#include "app/AppState.h"
#include "app/Resources.h"
#include "app/Window.h"

namespace plinkastrovenor::app {

void startGame(const GameStart& start) {
  gameState = std::make_unique<game::GameState>(start.volume);
  gameState->laserCooldown = 0.0f;
  gameState->levelSeeds = start.levelSeeds;
  currentLevel = gameState->startNextLevel();
  initResources(start.renderScale);
  inputController = std::make_unique<input::InputController>(window, gameState.get(), start.keys, start.gamepads);
}

}  // namespace plinkastrovenor::app
