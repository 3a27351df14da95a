// A step's command and its replay byte.
#include "input/StepCommand.h"

#include <algorithm>

namespace plinkastrovenor::input {

namespace {
// The tongue's bit is left out because the tongue travels in presses, not in held.
constexpr uint8_t kHeldBits = kStepUp | kStepDown | kStepLeft | kStepRight | kStepBoost | kStepFire;
}

bool StepCommand::pressed(Action action) const {
  return std::find(presses.begin(), presses.end(), action) != presses.end();
}

uint8_t StepCommand::replayByte() const {
  // Up and fire held with a tongue press give 1 + 32 + 64 = 97; several tongue presses still set
  // one bit.
  return static_cast<uint8_t>((held & kHeldBits) | (pressed(Action::kTongue) ? uint8_t{kStepTongue} : uint8_t{0}));
}

// 97 gives back held 33 and one tongue press; menu presses never reach the byte.
StepCommand StepCommand::fromReplayByte(uint8_t input) {
  StepCommand command;
  command.held = static_cast<uint8_t>(input & kHeldBits);
  if ((input & kStepTongue) != 0) {
    command.presses.push_back(Action::kTongue);
  }
  return command;
}

}  // namespace plinkastrovenor::input
