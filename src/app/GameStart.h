// Starting a run's game: the game state with its sound board, the level
// behind the menu, every resource and the controls, in the order they need
// each other. The game, its tests and its benchmarks all start this way;
// World::releaseGame() ends it.
#pragma once

#include "app/World.h"
#include "audio/SoundEngine.h"
#include "game/Level.h"
#include "input/GamepadInput.h"
#include "input/InputController.h"

namespace plinkastrovenor::app {

struct ResourceFilesAhead;

struct GameStart {
  audio::VolumeLevels volume;
  // The scene's size against the window's (see GameWorld::setRenderScale).
  float renderScale = 1.0f;
  // What the controls ask about the keys; empty: the window's keyboard.
  input::InputController::KeyPoll keys;
  input::GamepadPoll gamepads = input::connectedGamepads;
  // Where the levels' seeds come from, from the first level on.
  game::SeedSource levelSeeds = game::osRandomSeed;
  // The files read ahead for this start (see prefetchResourceFiles); none:
  // every file is read as it is needed.
  ResourceFilesAhead* readAhead = nullptr;
};

// Starts the game in the world. Needs the world's window and its GL
// context. A shader or model that cannot be loaded ends the run.
void startGame(World& world, const GameStart& start);

}  // namespace plinkastrovenor::app
