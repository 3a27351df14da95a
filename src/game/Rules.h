// The rules of play in one place. The scene's collisions and the controls
// report what happens as events, the moment it happens; the rules apply
// them to the lives, the score, the highscore, the sounds and what the
// screen tells the player, so every line the game prints keeps its place.
// The step rules (speed, boost, the laser's cooldown, the score, the end of
// a game) are here too.
#pragma once

#include "game/GameEvents.h"
#include "game/GameServices.h"
#include "game/GameState.h"

namespace plinkastrovenor::game {

// Applies what just happened; the services carry out what the rules ask
// of them (the sounds, the menu music).
void apply(GameState& state, GameEvent event, GameServices& services);

// The catch bonus: 50 seconds of play at the current speed and level.
inline constexpr double kCatchBonusSeconds = 50.0;
// Seconds between two laser shots.
inline constexpr float kLaserCooldown = 0.5f;

// One step of flight: Shift builds the boost up over 1.75 s, letting go
// fades it four times as fast, and the boost adds to the speed, up to 100.
void applyBoost(GameState& state, bool boostHeld, float dt);

// Runs the laser's cooldown down by dt; whether it may fire.
bool coolLaser(GameState& state, float dt);

// The score grows by the speed factor times the level number every second
// of play, and the highscore follows it.
void applyScoreRule(GameState& state, float dt);

// The menu asked for a new game: it is taken, and the game is set for
// level 1 with kMaxLives lives, no score and the highscore held now. True
// when one was asked for; the caller then makes its first level and calls
// gameBegan.
bool takeNewGameRequest(GameState& state);
// The new game's first level stands: play begins behind its banner, and
// the menu music stops (a game played behind the menu leaves it playing).
void gameBegan(GameState& state, GameServices& services);

// Whether the player, at depth playerZ, has flown past the level's last
// slice and two more; prints "Level N complete!" when so.
bool levelComplete(const Level& level, float playerZ);

// The last life is gone: the game is lost, once. Prints "You lost." and
// puts the menu up; for the player's own game the menu stands on its start
// entry with the lost game's score and ignores its keys for
// kMenuLockSeconds, a free game is appended to the highscore file and the menu
// music starts (a game played behind the menu leaves all of that alone).
// True when this step lost the game.
bool checkGameOver(GameState& state, GameServices& services);

}  // namespace plinkastrovenor::game
