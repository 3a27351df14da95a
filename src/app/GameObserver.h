// What the frame loop tells whoever records or replays games, at the
// moments that decide a game.
#pragma once

#include <cstdint>

#include "input/StepCommand.h"

namespace plinkastrovenor::app {

class GameObserver {
 public:
  virtual ~GameObserver() = default;
  // A frame begins, seconds of real time after the last one; its input has
  // been read and no step has run yet.
  virtual void frameStarting(float /*seconds*/) {}
  // A new game is about to make its first level: what decides the game
  // (the random seeds) is fixed now, and what carries over into it noted.
  virtual void gameStarting() = 0;
  // A level is about to be made: the seed it is made from, the one offered
  // (from the world's seed source) or another (a replay's own). Base: the
  // offered one.
  virtual uint32_t levelSeed(uint32_t offered) { return offered; }
  // A step of play is about to run with the player's command: it is noted,
  // or replaced by a recorded one, now.
  virtual void stepStarting(input::StepCommand& command) = 0;
  // The step that just ran lost the game.
  virtual void gameLost() = 0;
  // The game in play was left for the menu without a loss (from the pause).
  virtual void gameLeft() = 0;
};

}  // namespace plinkastrovenor::app
