// Storage of the process-wide game state and level.
#include "app/AppState.h"

namespace plinkastrovenor::app {

std::unique_ptr<game::GameState> gameState;
std::unique_ptr<game::Level> currentLevel;
std::unique_ptr<input::InputController> inputController;

}  // namespace plinkastrovenor::app
