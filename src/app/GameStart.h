// Starting a run's game: the game state with its sound board, the level
// behind the menu, every resource and the controls, in the order they need
// each other. The game, its tests and its benchmarks all start this way;
// World::releaseGame() ends it.
#pragma once

#include <string>

#include "app/World.h"
#include "audio/SoundEngine.h"
#include "game/GameState.h"
#include "game/Level.h"
#include "input/GamepadInput.h"
#include "input/PlayerCommands.h"

namespace plinkastrovenor::app {

struct ResourceFilesAhead;

struct GameStart {
  audio::VolumeLevels volume;
  // The scene's size against the window's (see GameWorld::setRenderScale).
  float renderScale = 1.0f;
  // What is held on the keyboard (the game asks the window through the
  // player's bindings); empty: nothing.
  input::PlayerCommands::HeldPoll keys;
  input::GamepadPoll gamepads = input::connectedGamepads;
  // Where the levels' seeds come from, from the first level on.
  game::SeedSource levelSeeds = game::osRandomSeed;
  // The highscore file (app/FilePlaces.h says where it lives).
  std::string highscorePath = game::kHighscoreFileName;
  // The files read ahead for this start (see prefetchResourceFiles); none:
  // every file is read as it is needed.
  ResourceFilesAhead* readAhead = nullptr;
};

// The first half of startGame, which needs no window: the services (the
// highscore file at highscorePath, the sound board with the menu music), the play data with
// the best recorded score as its highscore, the seed source and the first
// level behind the menu.
void startPlay(World& world, const audio::VolumeLevels& volume, game::SeedSource levelSeeds,
               const std::string& highscorePath = game::kHighscoreFileName);

// Starts the game in the world. Needs the world's window and its GL
// context. A shader or model that cannot be loaded ends the run.
void startGame(World& world, const GameStart& start);

// Starts a game in the world that is never drawn or heard: no window, no GL
// context, no sound board, no highscore file, no player's keys. Its steps
// run as the game's do. A model that cannot be loaded ends the run.
void startSimulation(World& world);

}  // namespace plinkastrovenor::app
