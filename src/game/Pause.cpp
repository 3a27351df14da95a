// The pause rules on the game state and its sound board.
#include "game/Pause.h"

#include <iostream>

#include "game/GameState.h"

namespace plinkastrovenor::game {

namespace {

// Back to the menu without a loss: nothing is recorded, the level stands
// frozen behind the menu as after a lost game, and the menu music plays.
void leaveForMenu(GameState& state, GameServices& services) {
  state.paused = false;
  services.resumeSounds();
  state.inMenu = true;
  state.menuSelection = 0;
  std::cout << "Game left for the menu" << std::endl;
  services.startMenuMusic();
}

}  // namespace

bool pauseGame(GameState& state, GameServices& services, const std::string& reason) {
  // A game played behind the menu is no game to hold: a press ends it.
  if (state.inMenu || state.paused || state.playback == Playback::kDemo) {
    return false;
  }
  state.paused = true;
  services.holdSounds();
  std::cout << "Game paused" << (reason.empty() ? "" : ": " + reason) << std::endl;
  return true;
}

bool resumeGame(GameState& state, GameServices& services) {
  if (!state.paused) {
    return false;
  }
  state.paused = false;
  services.resumeSounds();
  std::cout << "Game resumed" << std::endl;
  return true;
}

void togglePause(GameState& state, GameServices& services) {
  if (!resumeGame(state, services)) {
    pauseGame(state, services);
  }
}

BackStep goBack(GameState& state, GameServices& services) {
  if (state.inMenu) {
    return BackStep::kQuit;
  }
  // A replay is only watched: there is nothing to hold it for.
  if (state.paused || state.playback == Playback::kReplay) {
    leaveForMenu(state, services);
    return BackStep::kLeftForMenu;
  }
  pauseGame(state, services);
  return BackStep::kPaused;
}

}  // namespace plinkastrovenor::game
