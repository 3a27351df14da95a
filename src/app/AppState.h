// The process-wide game state, current level and controls, among the run's
// owners (app/ProcessResources.h).
#pragma once

#include <memory>

#include "app/ProcessResources.h"
#include "game/GameState.h"
#include "game/Level.h"
#include "input/InputController.h"

namespace plinkastrovenor::app {

// Created after the window; released at the end of the run.
inline std::unique_ptr<game::GameState>& gameState = processResources().gameState;
// Replaced at every level change; the game state's `level` points at it.
inline std::unique_ptr<game::Level>& currentLevel = processResources().currentLevel;
// Turns the keyboard into flight and actions; created before the frame loop.
inline std::unique_ptr<input::InputController>& inputController = processResources().inputController;

}  // namespace plinkastrovenor::app
