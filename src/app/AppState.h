// The process-wide game state and current level, owned by the application.
#pragma once

#include <memory>

#include "game/GameState.h"
#include "game/Level.h"
#include "input/InputController.h"

namespace plinkastrovenor::app {

// Created after the window; released at the end of the run.
extern std::unique_ptr<game::GameState> gameState;
// Replaced at every level change; the game state's `level` points at it.
extern std::unique_ptr<game::Level> currentLevel;
// Turns the keyboard into flight and actions; created before the frame loop.
extern std::unique_ptr<input::InputController> inputController;

}  // namespace plinkastrovenor::app
