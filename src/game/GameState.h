// The play data of a run: lives, score, highscore, the level in play and
// the level count, the menu flags, the laser cooldown, the boost, the
// ship's velocities, the player's feedback and the game's random numbers.
// A plain value: copied, it is a snapshot of the game; the services (sound,
// files, seeds, recording) live beside it in the world. The rules
// (game/Rules.h) change it; other subsystems read the fields.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/RandomSequence.h"
#include "game/DailyChallenge.h"
#include "game/Level.h"
#include "game/PlayerFeedback.h"

namespace plinkastrovenor::game {

// The highscore file's name, in the player's directory (the working
// directory unless the game is installed).
constexpr const char* kHighscoreFileName = "highscore.txt";
// A new game's lives, and the most a player can hold.
constexpr int32_t kMaxLives = 3;
// After a lost life, and at the start of every level, the ship cannot lose
// a life for this long.
constexpr float kLifeGraceSeconds = 1.5f;
// After a lost game the menu takes no press for this long: the keys the
// player was still hitting in play must not choose an entry.
constexpr float kMenuLockSeconds = 1.0f;

// A kept game played in the window instead of the player's own.
enum class Playback {
  kNone,    // the player plays
  kReplay,  // a replay asked for on the command line: one Escape ends it
  kDemo,    // the best kept game behind the menu while nobody plays: the
            // menu stays on top, nothing of it counts for the player
};

class GameState {
 public:
  // Creates, generates from the seed and announces the level numbered
  // nextLevelNumber, makes it the level in play, sets the speed to its base
  // speed, starts the grace in which no life is lost, gives a life back (up
  // to kMaxLives) and counts the level number on. The caller owns the level.
  std::unique_ptr<Level> startNextLevel(uint32_t seed);

  // speed / (base speed x 100), as the single-precision factor the score
  // and the pumpkin bonus use.
  float speedFactor() const;

  // A blow to the ship: takes a life and prints how many remain, unless
  // none is left or the grace of the last lost life or of the level's start
  // still runs (one blow, one life, however many rocks it meets). True when
  // a life went.
  bool takeLife();
  // The score beat the best it plays against: the highscore, or the day's
  // best in a daily challenge, follows it (a game played behind the menu is
  // nobody's best).
  void raiseHighscore();

  // Runs the grace (after a lost life, at a level's start) down by dt
  // seconds of play.
  void runLifeGraceDown(float dt);
  // Runs the menu's lock after a lost game down by the seconds of one step
  // (the menu's steps run on real time, while the world stands still).
  void runMenuLockDown(float stepSeconds);
  // Seconds since the grace began, while it runs in play;
  // negative in the menu, in the pause (the world stands still) and
  // without a grace.
  float graceElapsed() const;

  // Every field the same: the same moment of the same game.
  bool operator==(const GameState& other) const;
  bool operator!=(const GameState& other) const { return !(*this == other); }

  float laserCooldown = 0.0f;
  bool inMenu = true;
  // A game in play held by the player (or by the window losing the focus):
  // no step runs until it goes on (game/Pause.h).
  bool paused = false;
  Playback playback = Playback::kNone;
  int32_t menuSelection = 0;
  // Seconds left in which the menu's keys do nothing (after a lost game).
  float menuLockLeft = 0.0f;
  bool startRequested = false;
  bool quitRequested = false;
  // Set when the last life is lost, cleared by the next new game: a lost
  // game is lost (and recorded) once, whatever the menu does afterwards.
  bool gameLost = false;
  int32_t lives = kMaxLives;
  // Seconds of play left in which a blow costs no life (after a lost life
  // and at a level's start); the ship blinks.
  float lifeGraceLeft = 0.0f;
  uint32_t nextLevelNumber = 1;
  // The level in play: its number and base speed.
  int32_t levelNumber = 0;
  double levelBaseSpeed = 0.0;
  double score = 0.0;
  double speed = 0.0;
  // The best score ever: the best recorded in the highscore file at start,
  // then raised by every game that beats it.
  double highscore = 0.0;
  // The last lost game, for the menu: its score (negative until a game has
  // been lost) and whether it beat the highscore held when it started.
  double lastGameScore = -1.0;
  bool lastGameSetHighscore = false;
  double highscoreAtGameStart = 0.0;
  // The day of the daily challenge the game in play (or the next one the
  // menu starts) plays; 0 for free play. The challenge has a best of its
  // own, kept apart from the highscore: a daily game raises dayBest, never
  // the highscore, and is not written to the highscore file.
  CalendarDay challengeDay = 0;
  double dayBest = 0.0;
  // The boost level, 0 to 1: built up by Shift, faded otherwise. Read by the
  // motion blur and the engine sound; it carries over levels and games.
  float boost = 0.0f;
  // The ship's sideways and vertical velocities, units per second (+ is
  // right and up); they carry over levels and games.
  double horizontalVelocity = 0.0;
  double verticalVelocity = 0.0;
  // The flash and the banner the rules start for the screen.
  PlayerFeedback feedback;
  // The game's random numbers (the rocks' spins, the tongue's sounds), as
  // rand() would give them; seeded at every game's start, so that a game
  // can be played again.
  core::RandomSequence random;
};

}  // namespace plinkastrovenor::game
