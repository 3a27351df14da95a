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
namespace plinkastrovenor::input {
class InputController;
}

namespace plinkastrovenor::app {

class FrameLoop;

// Records each game from its start to its loss (or its end from the pause)
// and keeps it in the library.
class GameRecorder final : public GameObserver {
 public:
  // Without a course every game's seeds come from the operating system;
  // with one, every game starts on the same levels and random numbers,
  // made from the course number. Wraps the game state's level seed source
  // so that the seeds of a game's levels are noted, and gives it back when
  // destroyed (before the game state). None of the parts is owned.
  GameRecorder(game::GameState& state, const input::InputController& controls, game::ReplayLibrary& library,
               std::optional<uint32_t> course);
  ~GameRecorder() override;
  GameRecorder(const GameRecorder&) = delete;
  GameRecorder& operator=(const GameRecorder&) = delete;

  void gameStarting() override;
  void stepStarting(input::StepCommand& command) override;
  void gameLost() override;
  void gameLeft() override;

  // The game being recorded (empty between games).
  const game::Replay& replay() const { return replay_; }

 private:
  game::GameState& state_;
  const input::InputController& controls_;
  game::ReplayLibrary& library_;
  std::optional<uint32_t> course_;
  game::SeedSource levelSeedsBefore_;
  game::SeedSource levelSeeds_;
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
  enum class Ending { kEndsRun, kQuiet };
  // Replaces the game state's level seed source by the replay's seeds until
  // destroyed (before the game state). Neither part is owned.
  ReplayPlayer(game::GameState& state, input::InputController& controls, game::Replay replay,
               Ending ending = Ending::kEndsRun);
  ~ReplayPlayer() override;
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  void gameStarting() override;
  void stepStarting(input::StepCommand& command) override;
  void gameLost() override;
  void gameLeft() override;

  bool finished() const { return finished_; }

  // Sets the loop going on this replay instead of the player's game: it
  // takes the controls, adds no highscore record, and its game starts at
  // once. This player must outlive the loop's watching.
  void watchFrom(FrameLoop& loop);

 private:
  void finish(const char* how);

  game::GameState& state_;
  input::InputController& controls_;
  game::Replay replay_;
  Ending ending_;
  game::SeedSource levelSeedsBefore_;
  std::size_t nextLevel_ = 0;
  std::size_t nextStep_ = 0;
  bool finished_ = false;
};

}  // namespace plinkastrovenor::app
