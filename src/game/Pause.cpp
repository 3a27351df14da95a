// The pause rules on the game state and its sound board.
#include "game/Pause.h"

#include <iostream>

#include "game/GameState.h"

namespace plinkastrovenor::game {

namespace {

// Back to the menu without a loss: nothing is recorded, the level stands
// frozen behind the menu as after a lost game, and the menu music plays.
void leaveForMenu(GameState& state) {
  state.paused = false;
  state.boomBox->resumeSounds();
  state.inMenu = true;
  state.menuSelection = 0;
  std::cout << "Game left for the menu" << std::endl;
  state.boomBox->startMenuSound();
}

}  // namespace

bool pauseGame(GameState& state, const std::string& reason) {
  // A game played behind the menu is no game to hold: a press ends it.
  if (state.inMenu || state.paused || state.playback == Playback::kDemo) {
    return false;
  }
  state.paused = true;
  state.boomBox->pauseSounds();
  std::cout << "Game paused" << (reason.empty() ? "" : ": " + reason) << std::endl;
  return true;
}

bool resumeGame(GameState& state) {
  if (!state.paused) {
    return false;
  }
  state.paused = false;
  state.boomBox->resumeSounds();
  std::cout << "Game resumed" << std::endl;
  return true;
}

void togglePause(GameState& state) {
  if (!resumeGame(state)) {
    pauseGame(state);
  }
}

BackStep goBack(GameState& state) {
  if (state.inMenu) {
    return BackStep::kQuit;
  }
  // A replay is only watched: there is nothing to hold it for.
  if (state.paused || state.playback == Playback::kReplay) {
    leaveForMenu(state);
    return BackStep::kLeftForMenu;
  }
  pauseGame(state);
  return BackStep::kPaused;
}

}  // namespace plinkastrovenor::game
