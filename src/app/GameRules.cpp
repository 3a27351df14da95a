// The level changes over the world's game state, level and game world.
#include "app/GameRules.h"

#include "app/Resources.h"
#include "game/GameState.h"
#include "game/Rules.h"

namespace plinkastrovenor::app {

namespace {

// The old level goes, the next one is generated, and the world is set up
// for it anew.
void replaceLevel(World& world, const game::SeedSource& levelSeeds) {
  world.currentLevel.reset();
  world.currentLevel = world.gameState->startNextLevel(levelSeeds());
  rebuildLevelWorld(world);
}

}  // namespace

bool applyNewGameRule(World& world, const game::SeedSource& levelSeeds) {
  game::GameState& state = *world.gameState;
  if (!game::takeNewGameRequest(state)) {
    return false;
  }
  replaceLevel(world, levelSeeds);
  game::gameBegan(state, *world.services);
  return true;
}

bool checkLevelCompletion(World& world, const glm::vec3& playerPosition, const game::SeedSource& levelSeeds) {
  if (!game::levelComplete(*world.currentLevel, playerPosition.z)) {
    return false;
  }
  const int32_t livesBefore = world.gameState->lives;
  replaceLevel(world, levelSeeds);
  world.gameState->feedback.levelStarted(world.currentLevel->number, world.gameState->lives > livesBefore);
  return true;
}

}  // namespace plinkastrovenor::app
