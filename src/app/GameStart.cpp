// The run's game in start-up order.
#include "app/GameStart.h"

#include <memory>

#include "app/Resources.h"
#include "game/GameState.h"
#include "input/InputController.h"

namespace plinkastrovenor::app {

void startGame(World& world, const GameStart& start) {
  world.gameState = std::make_unique<game::GameState>(start.volume, start.highscorePath);
  world.gameState->laserCooldown = 0.0f;
  world.gameState->levelSeeds = start.levelSeeds;
  world.currentLevel = world.gameState->startNextLevel();
  initResources(world, start.renderScale);
  world.playerCommands = std::make_unique<input::PlayerCommands>(start.keys, start.gamepads);
  world.inputController = std::make_unique<input::InputController>(world.gameState.get());
}

}  // namespace plinkastrovenor::app
