// The best kept game behind an idle menu.
#include "app/AttractMode.h"

#include <iostream>
#include <utility>
#include <variant>

#include "game/GameState.h"
#include "game/Replay.h"

namespace plinkastrovenor::app {

AttractMode::AttractMode(game::GameState& state, game::GameServices& services, input::PlayerCommands& commands,
                         const game::ReplayLibrary& library, GameObserver& recorder)
    : state_(state), services_(services), commands_(commands), library_(library), recorder_(recorder) {}

void AttractMode::frameStarting(float seconds) {
  const bool pressed = std::exchange(pressNoted_, false) || commands_.gamepads().anyButtonPressed();
  if (demo_) {
    if (pressed) {
      endDemo();
    } else if (demo_->finished()) {
      // It plays on from its start until somebody comes.
      restartDemo();
    }
    return;
  }
  if (pressed || !state_.inMenu || state_.paused || (screenOpen_ && screenOpen_())) {
    idleSeconds_ = 0.0f;
    return;
  }
  idleSeconds_ += seconds;
  if (idleSeconds_ >= kIdleSeconds) {
    idleSeconds_ = 0.0f;
    startDemo();
  }
}

bool AttractMode::takeKeyPress() {
  idleSeconds_ = 0.0f;
  if (!demo_) {
    return false;
  }
  pressNoted_ = true;
  return true;
}

GameObserver& AttractMode::current() { return demo_ ? static_cast<GameObserver&>(*demo_) : recorder_; }

void AttractMode::startDemo() {
  std::unique_ptr<ReplayPlayer> demo = bestKeptGame();
  if (!demo) {
    return;
  }
  playerGame_ = state_;
  state_.playback = game::Playback::kDemo;
  services_.silenceEffects(true);
  demo_ = std::move(demo);
  state_.startRequested = true;
}

void AttractMode::restartDemo() {
  // The old player hands the level seeds back before the new one takes them.
  demo_.reset();
  demo_ = bestKeptGame();
  if (demo_) {
    state_.startRequested = true;
  } else {
    endDemo();
  }
}

std::unique_ptr<ReplayPlayer> AttractMode::bestKeptGame() const {
  const std::optional<std::string> path = library_.best();
  if (!path) {
    return nullptr;
  }
  auto read = game::readReplayFile(*path);
  if (const auto* error = std::get_if<std::string>(&read)) {
    std::cerr << *error << std::endl;
    return nullptr;
  }
  game::Replay& replay = std::get<game::Replay>(read);
  std::cout << "Demo: " << *path << " (score " << replay.finalScore << ")" << std::endl;
  return std::make_unique<ReplayPlayer>(state_, std::move(replay), ReplayPlayer::Ending::kQuiet);
}

void AttractMode::endDemo() {
  // The demo's seeds go, and the recorder's come back.
  demo_.reset();
  // The press that ended the demo does nothing else.
  commands_.dropPresses();
  services_.silenceEffects(false);
  state_ = playerGame_;
  idleSeconds_ = 0.0f;
  std::cout << "Demo ended" << std::endl;
}

}  // namespace plinkastrovenor::app
