// The level-changing rules over the world's game state, level and game world.
#include "app/GameRules.h"

#include <iostream>

#include "app/Resources.h"
#include "game/GameState.h"
#include "game/Level.h"

namespace plinkastrovenor::app {

namespace {

// The slices lie 4 units apart and the flight starts 3 units before slice 0.
constexpr double kSliceSpacing = 4.0;
constexpr double kSlicesPastTheEnd = 2.0;

// The old level goes, the next one is generated, and the world is set up
// for it anew.
void replaceLevel(World& world) {
  world.currentLevel.reset();
  world.currentLevel = world.gameState->startNextLevel();
  rebuildLevelWorld(world);
}

}  // namespace

bool applyNewGameRule(World& world) {
  game::GameState& state = *world.gameState;
  if (!state.startRequested) {
    return false;
  }
  state.startRequested = false;
  state.quitRequested = false;
  state.gameLost = false;
  state.nextLevelNumber = 1;
  state.lives = 3;
  state.lifeGraceLeft = 0.0f;
  state.score = 0.0;
  state.highscoreAtGameStart = state.highscore;
  state.menuSelection = 0;
  replaceLevel(world);
  state.inMenu = false;
  state.feedback.levelStarted(world.currentLevel->number);
  // Behind the menu, the menu's music plays on.
  if (state.playback != game::Playback::kDemo) {
    state.boomBox->stopMenuSound();
  }
  return true;
}

bool checkLevelCompletion(World& world, const glm::vec3& playerPosition) {
  const game::Level& level = *world.currentLevel;
  const double travelled = -static_cast<double>(playerPosition.z);
  if (travelled <= (static_cast<double>(level.length) + kSlicesPastTheEnd) * kSliceSpacing) {
    return false;
  }
  std::cout << "Level " << level.number << " complete!" << std::endl;
  const int32_t livesBefore = world.gameState->lives;
  replaceLevel(world);
  world.gameState->feedback.levelStarted(world.currentLevel->number, world.gameState->lives > livesBefore);
  return true;
}

}  // namespace plinkastrovenor::app
