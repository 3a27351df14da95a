// Every game kept as a replay, and a kept replay played back: the two
// observers of the frame loop's games.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/GameObserver.h"
#include "game/Level.h"
#include "game/Replay.h"
#include "game/ReplayLibrary.h"

namespace plinkastrovenor::game {
class GameState;
}

namespace plinkastrovenor::app {

class FrameLoop;

// Records each game from its start to its loss (or its end from the pause)
// and keeps it in the library.
class GameRecorder final : public GameObserver {
 public:
  // Without a course every game's levels take the seeds offered (the
  // operating system's); with one, every game starts on the same levels
  // and random numbers, made from the course number. A daily challenge
  // (the game state's challengeDay) plays the day's course whatever the
  // course. Neither part is owned.
  GameRecorder(game::GameState& state, game::ReplayLibrary& library, std::optional<uint32_t> course);
  GameRecorder(const GameRecorder&) = delete;
  GameRecorder& operator=(const GameRecorder&) = delete;

  void gameStarting() override;
  uint32_t levelSeed(uint32_t offered) override;
  void stepStarting(input::StepCommand& command) override;
  void gameLost() override;
  void gameLeft() override;

  // The game being recorded (empty between games).
  const game::Replay& replay() const { return replay_; }

 private:
  game::GameState& state_;
  game::ReplayLibrary& library_;
  std::optional<uint32_t> course_;
  // The course's level seeds; empty without a course.
  game::SeedSource courseSeeds_;
  game::Replay replay_;
  bool recording_ = false;
};

// Plays a replay back: supplies its seeds at the game's start and its input
// step by step. It is finished when the game is lost, when the recording
// runs out (a game that was left from the pause ends so), or when the player
// leaves it; a replay asked for on the command line then ends the run with
// a line comparing the scores.
class ReplayPlayer final : public GameObserver {
 public:
  // kEndsRun: the line, then the run ends (a replay from the command line);
  // kReports: the line, and the game goes on to the menu (a game chosen
  // from the table of best games); kQuiet: nothing (the attract mode).
  enum class Ending { kEndsRun, kReports, kQuiet };
  // The game state is not owned.
  ReplayPlayer(game::GameState& state, game::Replay replay, Ending ending = Ending::kEndsRun);
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  void gameStarting() override;
  // The replay's own seeds, in their order.
  uint32_t levelSeed(uint32_t offered) override;
  void stepStarting(input::StepCommand& command) override;
  void gameLost() override;
  void gameLeft() override;

  bool finished() const { return finished_; }
  // Whether the game asked for more levels than the replay holds: it has
  // gone astray from the recorded one.
  bool strayed() const { return strayed_; }

  // Sets the loop going on this replay instead of the player's game: it
  // takes the controls, adds no highscore record, and its game starts at
  // once. This player must outlive the loop's watching.
  void watchFrom(FrameLoop& loop);

 private:
  void finish(const char* how);

  game::GameState& state_;
  game::Replay replay_;
  Ending ending_;
  std::size_t nextLevel_ = 0;
  std::size_t nextStep_ = 0;
  bool finished_ = false;
  bool strayed_ = false;
};

}  // namespace plinkastrovenor::app
