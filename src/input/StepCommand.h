// Everything the player asks of one simulation step: the controls held
// through it and the single presses that came since the step before, in the
// order they came. The controls, the recorder, a replay and the attract mode
// read only this.
#pragma once

#include <cstdint>
#include <vector>

#include "input/Action.h"
#include "input/StepInput.h"

namespace plinkastrovenor::input {

struct StepCommand {
  // StepInputBit flags of the held actions: steering, boost, fire. A press
  // that came and went since the last step holds for this one.
  uint8_t held = 0;
  // Menu moves, the menu's choice and tongue shots, oldest first.
  std::vector<Action> presses;

  bool holds(StepInputBit bit) const { return (held & bit) != 0; }
  bool pressed(Action action) const;

  // The byte a replay keeps of the step: what is held, and the tongue.
  uint8_t replayByte() const;
  // The command a replay's byte stands for.
  static StepCommand fromReplayByte(uint8_t input);
};

}  // namespace plinkastrovenor::input
