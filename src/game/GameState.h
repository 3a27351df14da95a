// The rules' state of a running game: lives, score, highscore, the level
// count, the menu flags, the laser cooldown, the boost, the sound board,
// the highscore file and the player's feedback. The rules (game/Rules.h)
// change it; other subsystems read the fields.
#pragma once

#include <cstdint>
#include <memory>

#include "audio/BoomBox.h"
#include "core/RandomSequence.h"
#include "game/HighscoreFile.h"
#include "game/Level.h"
#include "game/PlayerFeedback.h"

namespace plinkastrovenor::game {

// The highscore file, in the working directory.
constexpr const char* kHighscoreFileName = "highscore.txt";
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
  // Opens the highscore file (never creating it) and takes the best score
  // recorded in it as the highscore, creates the sound board at the given
  // volume levels and starts the menu music.
  explicit GameState(const audio::VolumeLevels& volume = {});
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  // Creates, generates and announces the level numbered nextLevelNumber,
  // sets the speed to its base speed, starts the grace in which no life is
  // lost, gives a life back (up to 3) and counts the level number on. The
  // caller owns the level.
  std::unique_ptr<Level> startNextLevel();

  // speed / (base speed x 100), as the single-precision factor the score
  // and the pumpkin bonus use.
  float speedFactor() const;

  // A blow to the ship: takes a life and prints how many remain, unless
  // none is left or the grace of the last lost life or of the level's start
  // still runs (one blow, one life, however many rocks it meets). True when
  // a life went.
  bool takeLife();
  // The score beat the highscore: the highscore follows it (a game played
  // behind the menu is nobody's best).
  void raiseHighscore();

  // Runs the grace after a lost life down by dt seconds of play.
  void runLifeGraceDown(float dt);
  // Runs the menu's lock after a lost game down by the seconds of one step
  // (the menu's steps run on real time, while the world stands still).
  void runMenuLockDown(float stepSeconds);

  // Appends the lost game's score and the run's highscore to the highscore
  // file, if there is one; a failed write is reported and play goes on.
  void recordLostGame();

  std::unique_ptr<audio::BoomBox> boomBox;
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
  int32_t lives = 3;
  // Seconds of play left in which a blow costs no life (after a lost life
  // and at a level's start); the ship blinks.
  float lifeGraceLeft = 0.0f;
  uint32_t nextLevelNumber = 1;
  std::unique_ptr<HighscoreFile> highscoreFile;
  // Where each new level's seed comes from.
  SeedSource levelSeeds = osRandomSeed;
  Level* level = nullptr;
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
  // The boost level, 0 to 1: built up by Shift, faded otherwise. Read by the
  // motion blur and the engine sound; it carries over levels and games.
  float boost = 0.0f;
  // The flash and the banner the rules start for the screen.
  PlayerFeedback feedback;
  // The game's random numbers (the rocks' spins, the tongue's sounds), as
  // rand() would give them; seeded at every game's start, so that a game
  // can be played again.
  core::RandomSequence random;
};

}  // namespace plinkastrovenor::game
