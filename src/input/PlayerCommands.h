// The player's commands, one per simulation step, built from the window's
// key events, the gamepads and what is held. A press counts even when it
// came and went inside one frame (it acts once, in the next step), and
// presses keep their order.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "input/Action.h"
#include "input/GamepadInput.h"
#include "input/StepCommand.h"

namespace plinkastrovenor::input {

class PlayerCommands {
 public:
  // Whether a held action (steering, boost, fire) is held on the keyboard
  // now; the game asks the window through the key bindings, tests hand in
  // a scripted poll.
  using HeldPoll = std::function<bool(Action)>;

  explicit PlayerCommands(HeldPoll keysHeld, GamepadPoll gamepadPoll = connectedGamepads);

  // A key bound to the action went down (the window's key handler, after
  // the bindings). A held action holds for the next step even if it is let
  // go before; any other action is queued as a press.
  void pressed(Action action);

  // Reads what is held on the keyboard and the gamepads for this frame,
  // right after the window's events, and queues the gamepads' presses
  // behind the keys'.
  void readFrame();

  // The next step's command: what is held now, with the presses (and the
  // quick taps of held actions) since the last step. Taken once a step.
  StepCommand takeStep();

  // Forgets the presses that no step has taken: a paused game, or a press
  // that only ended a demo, does not act on them later.
  void dropPresses();

  // The presses the next step will take, oldest first.
  const std::vector<Action>& pendingPresses() const { return presses_; }

  // The gamepads as this frame's reading saw them (Back, Start, any button).
  const GamepadInput& gamepads() const { return gamepads_; }

 private:
  HeldPoll keysHeld_;
  GamepadInput gamepads_;
  uint8_t held_ = 0;    // held this frame
  uint8_t tapped_ = 0;  // went down since the last step
  std::vector<Action> presses_;
};

}  // namespace plinkastrovenor::input
