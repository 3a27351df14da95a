// The attract mode: after a while in the menu without any input, the best
// kept game plays behind the menu, its effects silent, until a key or a
// gamepad button is pressed. It stands between the frame loop and the
// recorder, which sees nothing of it.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/GameObserver.h"
#include "app/GameRecording.h"
#include "app/ObserverInFront.h"
#include "game/GameServices.h"
#include "game/GameState.h"
#include "game/ReplayLibrary.h"
#include "input/PlayerCommands.h"

namespace plinkastrovenor::app {

class AttractMode final : public ObserverInFront {
 public:
  // How long the menu waits, without a key or a button pressed, before the
  // best kept game plays behind it.
  static constexpr float kIdleSeconds = 30.0f;

  // None is owned; all outlive this. Every game the player plays goes on
  // to the recorder.
  AttractMode(game::GameState& state, game::GameServices& services, input::PlayerCommands& commands,
              const game::ReplayLibrary& library, GameObserver& recorder);
  AttractMode(const AttractMode&) = delete;
  AttractMode& operator=(const AttractMode&) = delete;

  // Counts the menu's idle time, starts the demo when it is up, and ends
  // the demo on a gamepad press or a press noted since the last frame; a
  // demo that came to its end starts again.
  void frameStarting(float seconds) override;

  // A key was pressed. True when it ended the demo: the press then does
  // nothing else. Otherwise the menu's idle time starts again.
  bool takeKeyPress();

  bool demoPlaying() const { return demo_ != nullptr; }

  // The menu is not idle while this says one of its screens is open (the
  // options, the table of best games): a player reading them is there.
  void holdWhile(std::function<bool()> screenOpen) { screenOpen_ = std::move(screenOpen); }

 private:
  // Puts the player's game aside and the best kept game behind the menu,
  // if there is one.
  void startDemo();
  // The demo's game came to its end: it starts again.
  void restartDemo();
  // The best kept game, ready to play; null when none can be read.
  std::unique_ptr<ReplayPlayer> bestKeptGame() const;
  // Back to the menu, with the player's game as it was.
  void endDemo();
  GameObserver& current() override;

  game::GameState& state_;
  game::GameServices& services_;
  input::PlayerCommands& commands_;
  const game::ReplayLibrary& library_;
  GameObserver& recorder_;
  std::unique_ptr<ReplayPlayer> demo_;
  // The player's game as it stood when the demo began: put back whole when
  // it ends, so nothing of the demo reaches the player's next game.
  game::GameState playerGame_;
  std::function<bool()> screenOpen_;
  float idleSeconds_ = 0.0f;
  bool pressNoted_ = false;
};

}  // namespace plinkastrovenor::app
