// Pausing a game in play, going on with it, and leaving it for the menu.
// Each change prints one line; a paused game runs no steps at all.
#pragma once

#include <string>

#include "game/GameServices.h"

namespace plinkastrovenor::game {

class GameState;

// Pauses a game in play: the world stands still and every sound holds where
// it is. Prints "Game paused", with the reason after a colon when one is
// given (the window lost the focus, ...). Returns false (and prints
// nothing) in the menu, when already paused, or behind the menu's demo.
bool pauseGame(GameState& state, GameServices& services, const std::string& reason = "");

// Goes on with a paused game. Returns false when none was paused.
bool resumeGame(GameState& state, GameServices& services);

// P, the Pause key, the gamepad's Start: pauses a game in play or resumes
// a paused one; nothing in the menu.
void togglePause(GameState& state, GameServices& services);

// What Escape (or the gamepad's Back) did.
enum class BackStep { kQuit, kPaused, kLeftForMenu };

// Escape: in play the game pauses; paused, it is left for the menu (an
// unfinished game is not recorded); a replay is left at once; in the menu
// the program is to quit, which the caller does.
BackStep goBack(GameState& state, GameServices& services);

}  // namespace plinkastrovenor::game
