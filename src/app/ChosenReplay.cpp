// A kept game played from the table of best games.
#include "app/ChosenReplay.h"

#include <iostream>
#include <utility>
#include <variant>

#include "game/Replay.h"

namespace plinkastrovenor::app {

ChosenReplay::ChosenReplay(game::GameState& state, input::PlayerCommands& commands, GameObserver& next)
    : state_(state), commands_(commands), next_(next) {}

bool ChosenReplay::play(const std::string& path, std::function<void()> ended) {
  if (player_) {
    return false;
  }
  auto read = game::readReplayFile(path);
  if (const auto* error = std::get_if<std::string>(&read)) {
    std::cerr << *error << std::endl;
    return false;
  }
  playerGame_ = state_;
  ended_ = std::move(ended);
  player_ = std::make_unique<ReplayPlayer>(state_, std::move(std::get<game::Replay>(read)),
                                           ReplayPlayer::Ending::kReports);
  // Watched like a replay from the command line: Escape leaves it, and it
  // is nobody's new record.
  state_.playback = game::Playback::kReplay;
  state_.startRequested = true;
  return true;
}

GameObserver& ChosenReplay::current() { return player_ ? static_cast<GameObserver&>(*player_) : next_; }

void ChosenReplay::frameStarting(float seconds) {
  if (player_ && player_->finished() && state_.inMenu) {
    end();
    return;
  }
  if (!player_) {
    next_.frameStarting(seconds);
  }
}

void ChosenReplay::stepStarting(input::StepCommand& command) {
  ObserverInFront::stepStarting(command);
  // A recording that ran out ends the game it played, as a loss would.
  if (player_ && player_->finished() && !state_.inMenu) {
    state_.inMenu = true;
  }
}

void ChosenReplay::end() {
  player_.reset();
  commands_.dropPresses();
  state_ = playerGame_;
  std::cout << "Back to the best games" << std::endl;
  if (auto ended = std::exchange(ended_, nullptr)) {
    ended();
  }
}

}  // namespace plinkastrovenor::app
