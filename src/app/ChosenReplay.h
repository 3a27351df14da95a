// A kept game chosen from the table of best games, played in the window
// instead of the player's game: its HUD shows, its sounds play, nothing of
// it counts, and Escape or its end brings the player's game back as it was.
// It stands between the frame loop and the next observer (the attract
// mode), which sees nothing of it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/GameObserver.h"
#include "app/ObserverInFront.h"
#include "app/GameRecording.h"
#include "game/GameState.h"
#include "input/PlayerCommands.h"

namespace plinkastrovenor::app {

class ChosenReplay final : public ObserverInFront {
 public:
  // None is owned; all outlive this.
  ChosenReplay(game::GameState& state, input::PlayerCommands& commands, GameObserver& next);
  ChosenReplay(const ChosenReplay&) = delete;
  ChosenReplay& operator=(const ChosenReplay&) = delete;

  // Puts the player's game aside and starts the kept game at path; `ended`
  // is called once it has ended and the player's game is back. False (with
  // the reader's line on standard error) when the file cannot be played.
  bool play(const std::string& path, std::function<void()> ended);
  bool playing() const { return player_ != nullptr; }

  void frameStarting(float seconds) override;
  void stepStarting(input::StepCommand& command) override;

 private:
  GameObserver& current() override;
  void end();

  game::GameState& state_;
  input::PlayerCommands& commands_;
  GameObserver& next_;
  std::unique_ptr<ReplayPlayer> player_;
  std::function<void()> ended_;
  // The player's game as it stood when the kept game began.
  game::GameState playerGame_;
};

}  // namespace plinkastrovenor::app
