// Key events and held controls folded into one command per step.
#include "input/PlayerCommands.h"

#include <utility>

namespace plinkastrovenor::input {

namespace {
// Each action listed here must have a bit in heldBit, because readFrame dereferences that result
// without checking it.
constexpr Action kHeldActions[] = {Action::kSteerUp, Action::kSteerDown, Action::kSteerLeft,
                                   Action::kSteerRight, Action::kBoost, Action::kFire};
}  // namespace

PlayerCommands::PlayerCommands(HeldPoll keysHeld, GamepadPoll gamepadPoll)
    : keysHeld_(std::move(keysHeld)), gamepads_(std::move(gamepadPoll)) {}

void PlayerCommands::pressed(Action action) {
  if (const auto bit = heldBit(action)) {
    // Kept apart from held_, which readFrame rebuilds from 0: a key already let go by then would
    // otherwise be lost.
    tapped_ = static_cast<uint8_t>(tapped_ | *bit);
  } else {
    presses_.push_back(action);
  }
}

void PlayerCommands::readFrame() {
  gamepads_.update();
  held_ = 0;
  for (const Action action : kHeldActions) {
    if ((keysHeld_ && keysHeld_(action)) || gamepads_.holds(action)) {
      held_ = static_cast<uint8_t>(held_ | *heldBit(action));
    }
  }
  // Queued after the key presses that pressed() has already added, so those come first in the
  // step.
  if (const auto press = gamepads_.pressedAction()) {
    presses_.push_back(*press);
  }
}

StepCommand PlayerCommands::takeStep() {
  StepCommand command;
  command.held = static_cast<uint8_t>(held_ | tapped_);
  command.presses = std::move(presses_);
  // A moved-from vector has unspecified contents, so it is emptied explicitly before new presses
  // arrive.
  presses_.clear();
  // held_ stays: a second step before the next readFrame still sees the held controls, but no taps
  // or presses.
  tapped_ = 0;
  return command;
}

void PlayerCommands::dropPresses() {
  presses_.clear();
  tapped_ = 0;
}

}  // namespace plinkastrovenor::input
