// The held actions behind the step input's bits.
#include "input/StepInput.h"

namespace plinkastrovenor::input {

// PlayerCommands::pressed queues an action as a press when this returns nothing, so a new held
// action needs a case here as well as an entry in kHeldActions.
std::optional<StepInputBit> heldBit(Action action) {
  switch (action) {
    case Action::kSteerUp:
      return kStepUp;
    case Action::kSteerDown:
      return kStepDown;
    case Action::kSteerLeft:
      return kStepLeft;
    case Action::kSteerRight:
      return kStepRight;
    case Action::kBoost:
      return kStepBoost;
    case Action::kFire:
      return kStepFire;
    default:
      return std::nullopt;
  }
}

}  // namespace plinkastrovenor::input
