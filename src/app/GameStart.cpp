// The run's game in start-up order.
#include "app/GameStart.h"

#include <memory>

#include "app/Resources.h"
#include "game/GameState.h"
#include "input/InputController.h"
#include "render/DynamicRenderScale.h"
#include "render/RenderScale.h"
#include "scene/GameWorld.h"

namespace plinkastrovenor::app {

void startGame(World& world, const GameStart& start) {
  world.gameState = std::make_unique<game::GameState>(start.volume, start.highscorePath);
  world.gameState->laserCooldown = 0.0f;
  world.gameState->levelSeeds = start.levelSeeds;
  world.currentLevel = world.gameState->startNextLevel();
  initResources(world, start.renderScale, start.dynamicRenderScale);
  useRenderScale(world, {start.renderScale, start.dynamicRenderScale}, start.targetFramesPerSecond);
  world.playerCommands = std::make_unique<input::PlayerCommands>(start.keys, start.gamepads);
  world.inputController = std::make_unique<input::InputController>(world.gameState.get());
}

void useRenderScale(World& world, const RenderScaleStart& choice, float targetFramesPerSecond) {
  world.gameWorld->letRenderScaleVary(choice.dynamic);
  world.gameWorld->setRenderScale(choice.scale);
  if (!choice.dynamic) {
    world.dynamicRenderScale.reset();
  } else if (!world.dynamicRenderScale) {
    world.dynamicRenderScale = std::make_unique<render::DynamicRenderScale>(
        targetFramesPerSecond, render::kSmallestRenderScale, world.gameWorld->largestRenderScale());
  }
}

}  // namespace plinkastrovenor::app
