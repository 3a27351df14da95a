// The flight and action controls of every simulation step: the step's
// command moves and turns the player group, fires the laser, starts the
// tongue and drives the menu.
#pragma once

#include <functional>

#include "input/Action.h"
#include "input/ControlledPlayer.h"
#include "input/StepCommand.h"

namespace plinkastrovenor::game {
class GameState;
}

namespace plinkastrovenor::input {

class InputController {
 public:
  // Acts on the game state, which must outlive the controller.
  explicit InputController(game::GameState* state);

  // Outside the menu: boost, speed, velocities, the player root's move, the
  // ship's turn, the light's pose, the tunnel borders and the collision
  // poses of the ship, its light and the tongue, as the step's command
  // holds the controls.
  void updateFlight(float dt, ControlledPlayer& player, const StepCommand& command);

  // Laser cooldown and firing, then the command's presses in their order:
  // the menu's moves and choice (in the menu) and the tongue shots.
  void updateActions(float dt, ControlledPlayer& player, const StepCommand& command);

  // Called when the menu's OPTIONS entry is chosen; the game opens its
  // options screen. Empty: nothing happens.
  std::function<void()> optionsChosen;

  game::GameState* gameState;   // not owned
  double horizontalVelocity = 0.0;  // units per second, + is right
  double verticalVelocity = 0.0;    // units per second, + is up
  double forwardSpeed = 0.0;        // the game state's speed, copied every frame

 private:
  // One axis: accelerates towards the held direction (harder while still
  // moving the other way) or brakes to rest without passing it.
  static double steer(double velocity, bool positiveHeld, bool negativeHeld, double dt);
  void fire(ControlledPlayer& player);
  void handleMenuPress(Action press);
  void startTongue(ControlledPlayer& player);
};

}  // namespace plinkastrovenor::input
