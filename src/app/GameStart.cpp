// The run's game in start-up order.
#include "app/GameStart.h"

#include <memory>

#include "app/Resources.h"
#include "app/WorldServices.h"
#include "game/GameServices.h"
#include "game/GameState.h"
#include "game/HighscoreFile.h"
#include "input/InputController.h"

namespace plinkastrovenor::app {

// The services stay in a WorldServices pointer until the menu music has been started on that type,
// and only then move into the world. The seed source is stored before the first level is made, so
// the level behind the menu takes the first seed it gives.
void startPlay(World& world, const audio::VolumeLevels& volume, game::SeedSource levelSeeds,
               const std::string& highscorePath) {
  auto services = std::make_unique<WorldServices>(highscorePath, volume);
  world.gameState = std::make_unique<game::GameState>();
  // Players read "highscore" as the best ever, so it carries over runs.
  world.gameState->highscore = game::bestRecordedScoreInFile(highscorePath).value_or(0.0);
  world.gameState->highscoreAtGameStart = world.gameState->highscore;
  services->startMenuMusic();
  world.services = std::move(services);
  world.levelSeeds = std::move(levelSeeds);
  world.currentLevel = world.gameState->startNextLevel(world.levelSeeds());
}

// The order matters: startPlay makes the game state that the input controller is handed below, and
// the first level is in place before the resources are set up. The start is only read, so its seed
// source is copied, not moved out.
void startGame(World& world, const GameStart& start) {
  startPlay(world, start.volume, start.levelSeeds, start.highscorePath);
  initResources(world, start.renderScale, start.readAhead);
  world.playerCommands = std::make_unique<input::PlayerCommands>(start.keys, start.gamepads);
  world.inputController = std::make_unique<input::InputController>(*world.gameState, world.events);
}

void startSimulation(World& world) {
  world.services = std::make_unique<game::NoServices>();
  world.gameState = std::make_unique<game::GameState>();
  // The level behind the menu; every level of a game comes from its own seeds.
  world.levelSeeds = [] { return 0u; };
  world.currentLevel = world.gameState->startNextLevel(world.levelSeeds());
  initSimulationResources(world);
  // An empty poll for held keys and a gamepad poll that returns an empty list leave the steps
  // without a player's input.
  world.playerCommands = std::make_unique<input::PlayerCommands>(
      input::PlayerCommands::HeldPoll{}, [] { return std::vector<input::GamepadState>{}; });
  world.inputController = std::make_unique<input::InputController>(*world.gameState, world.events);
}

}  // namespace plinkastrovenor::app
