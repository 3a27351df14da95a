// The rules of play in one place. The scene's collisions and the controls
// report what happens as events, the moment it happens; the rules apply
// them to the lives, the score, the highscore, the sounds and what the
// screen tells the player, so every line the game prints keeps its place.
// The step rules (speed, boost, the laser's cooldown, the score, the end of
// a game) are here too.
#pragma once

#include "game/GameState.h"

namespace plinkastrovenor::game {

enum class GameEvent {
  kShipStruck,      // the ship's side of a blow from a rock: the damage sound
  kRockStruckShip,  // the rock's side of the same blow: a life, the flash
  kRockShot,        // a laser beam broke a rock
  kPumpkinEaten,    // the tongue caught a pumpkin: the catch bonus
  kPumpkinSplat,    // a pumpkin met the ship or a beam
  kShotFired,       // the laser fired: its cooldown starts
  kTongueShot,      // the tongue went out
  kStartChosen,     // the menu's start entry: a new game is asked for
  kQuitChosen,      // the menu's quit entry
};

// Applies what just happened.
void apply(GameState& state, GameEvent event);

// The catch bonus: 50 seconds of play at the current speed and level.
inline constexpr double kCatchBonusSeconds = 50.0;
// Seconds between two laser shots.
inline constexpr float kLaserCooldown = 0.5f;

// One step of flight: Shift builds the boost up over 1.75 s, letting go
// fades it four times as fast; the engine's boost loop follows it, and the
// boost adds to the speed, up to 100.
void applyBoost(GameState& state, bool boostHeld, float dt);

// Runs the laser's cooldown down by dt; whether it may fire.
bool coolLaser(GameState& state, float dt);

// The score grows by the speed factor times the level number every second
// of play, and the highscore follows it.
void applyScoreRule(GameState& state, float dt);

// The last life is gone: the game is lost, once. Prints "You lost." and
// puts the menu up; for the player's own game the menu stands on its start
// entry with the lost game's score and ignores its keys for
// kMenuLockSeconds, the game is appended to the highscore file and the menu
// music starts (a game played behind the menu leaves all of that alone).
// True when this step lost the game.
bool checkGameOver(GameState& state);

}  // namespace plinkastrovenor::game
