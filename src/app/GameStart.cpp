// The run's game in start-up order.
#include "app/GameStart.h"

#include <memory>

#include "app/Resources.h"
#include "game/GameState.h"

namespace plinkastrovenor::app {

void startGame(World& world, const GameStart& start) {
  world.gameState = std::make_unique<game::GameState>(start.volume);
  world.gameState->laserCooldown = 0.0f;
  world.gameState->levelSeeds = start.levelSeeds;
  world.currentLevel = world.gameState->startNextLevel();
  initResources(world, start.renderScale, start.readAhead);
  world.inputController = std::make_unique<input::InputController>(world.window.handle, world.gameState.get(),
                                                                   start.keys, start.gamepads);
}

}  // namespace plinkastrovenor::app
