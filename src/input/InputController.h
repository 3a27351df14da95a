// The flight and action controls of every simulation step: the step's
// command moves and turns the player group, fires the laser, starts the
// tongue and drives the menu.
#pragma once

#include <functional>

#include "game/GameEvents.h"
#include "input/Action.h"
#include "input/ControlledPlayer.h"
#include "input/StepCommand.h"

namespace plinkastrovenor::game {
class GameState;
}

namespace plinkastrovenor::input {

class InputController {
 public:
  // Acts on the game state and reports what the player did (a shot, the
  // tongue, the menu's choice) as events; both outlive the controller.
  InputController(game::GameState& state, game::GameEvents& events);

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
  // Called when DAILY CHALLENGE is chosen, before its game is asked for:
  // the game sets the day's challenge. And when BEST GAMES is chosen: the
  // game opens the table. Empty: nothing happens (the daily entry then
  // starts a free game).
  std::function<void()> dailyChallengeChosen;
  std::function<void()> bestGamesChosen;

  game::GameState& gameState;   // not owned
  game::GameEvents& events;     // not owned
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
