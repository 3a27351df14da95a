// Game rules over the process-wide game state and level.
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
  // Behind the menu, the menu's music plays on.
  if (state.playback != game::Playback::kDemo) {
    state.boomBox->stopMenuSound();
  }
  return true;
}

void applyScoreRule(float dt) {
  game::GameState& state = *gameState;
  const float levelNumber = static_cast<float>(currentLevel->number);
  state.score = state.score + static_cast<double>(state.speedFactor()) * static_cast<double>(dt) *
                                  static_cast<double>(levelNumber);
  state.raiseHighscore();
}

bool checkLevelCompletion(const glm::vec3& playerPosition) {
  const double travelled = -static_cast<double>(playerPosition.z);
  if (travelled <= (static_cast<double>(currentLevel->length) + kSlicesPastTheEnd) * kSliceSpacing) {
    return false;
  }
  std::cout << "Level " << currentLevel->number << " complete!" << std::endl;
  replaceLevel();
  return true;
}

bool checkGameOver() {
  game::GameState& state = *gameState;
  // Either menu entry leaves the menu while the lives are still at 0 (a
  // start restores them only in the next pass, a quit never does); the game
  // already lost is no second loss.
  if (state.lives > 0 || state.inMenu || state.gameLost) {
    return false;
  }
  std::cout << "You lost." << std::endl;
  state.gameLost = true;
  state.inMenu = true;
  // A game played behind the menu leaves the player's last game, the
  // highscore file and the music as they are.
  if (state.playback == game::Playback::kDemo) {
    return true;
  }
  state.lastGameScore = state.score;
  state.lastGameSetHighscore = state.score > state.highscoreAtGameStart;
  state.recordLostGame();
  state.boomBox->startMenuSound();
  return true;
}

}  // namespace plinkastrovenor::app
