// What happened in one pass of a step, in the order it happened: the lines
// the scene reports (a collision and who met whom) and the events the rules
// act on. Scene objects and the controls only add to it; the step applies
// it when the pass that filled it is over, so no rule runs inside the
// collision world's walk of its contacts.
#pragma once

#include <string>
#include <vector>

#include "game/GameServices.h"

namespace plinkastrovenor::game {

class GameState;

enum class GameEvent {
  kShipStruck,      // the ship's side of a blow from a rock: the damage sound
  kRockStruckShip,  // the rock's side of the same blow: a life, the flash
  kRockShot,        // a laser beam broke a rock
  kPumpkinEaten,    // the tongue caught a pumpkin: the catch bonus
  kPumpkinSplat,    // a pumpkin met the ship or a beam
  kShotFired,       // the laser fired: its cooldown starts
  kTongueShot,      // the tongue went out
  kStartChosen,     // the menu's start entry: a new free game is asked for
  kDailyChosen,     // the daily challenge: a new game on the challenge the
                    // game state's challengeDay names is asked for
  kQuitChosen,      // the menu's quit entry
};

class GameEvents {
 public:
  // A line the scene reports; printed (and flushed) in its place.
  void report(std::string line);
  void add(GameEvent event);
  bool empty() const { return entries_.empty(); }

  // Prints the lines and applies the rules to the events, in the order
  // they came, then forgets them.
  void apply(GameState& state, GameServices& services);

 private:
  struct Entry {
    bool isLine;
    GameEvent event;
    std::string line;
  };
  std::vector<Entry> entries_;
};

}  // namespace plinkastrovenor::game
