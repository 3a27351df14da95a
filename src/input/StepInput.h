// What the player's controls say in one simulation step, as one byte: the
// held flight and fire controls and a press of the tongue. A replay stores
// one such byte per step of play.
#pragma once

#include <cstdint>
#include <optional>

#include "input/Action.h"

namespace plinkastrovenor::input {

enum StepInputBit : uint8_t {
  kStepUp = 1u << 0,
  kStepDown = 1u << 1,
  kStepLeft = 1u << 2,
  kStepRight = 1u << 3,
  kStepBoost = 1u << 4,
  kStepFire = 1u << 5,
  kStepTongue = 1u << 6,
};

// The bit of an action that is held through steps (steering, boost, fire);
// nothing for the actions that act once per press.
std::optional<StepInputBit> heldBit(Action action);

}  // namespace plinkastrovenor::input
