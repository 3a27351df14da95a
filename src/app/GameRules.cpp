// The level-changing rules over the process-wide game state, level and world.
#include "app/GameRules.h"

#include <iostream>

#include "app/AppState.h"
#include "app/Resources.h"

namespace plinkastrovenor::app {

namespace {

// The slices lie 4 units apart and the flight starts 3 units before slice 0.
constexpr double kSliceSpacing = 4.0;
constexpr double kSlicesPastTheEnd = 2.0;

// The old level goes, the next one is generated, and the world is set up
// for it anew.
void replaceLevel() {
  currentLevel.reset();
  currentLevel = gameState->startNextLevel();
  rebuildLevelWorld();
}

}  // namespace

bool applyNewGameRule() {
  game::GameState& state = *gameState;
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
  replaceLevel();
  state.inMenu = false;
  state.feedback.levelStarted(currentLevel->number);
  // Behind the menu, the menu's music plays on.
  if (state.playback != game::Playback::kDemo) {
    state.boomBox->stopMenuSound();
  }
  return true;
}

bool checkLevelCompletion(const glm::vec3& playerPosition) {
  const double travelled = -static_cast<double>(playerPosition.z);
  if (travelled <= (static_cast<double>(currentLevel->length) + kSlicesPastTheEnd) * kSliceSpacing) {
    return false;
  }
  std::cout << "Level " << currentLevel->number << " complete!" << std::endl;
  replaceLevel();
  gameState->feedback.levelStarted(currentLevel->number);
  return true;
}

}  // namespace plinkastrovenor::app
