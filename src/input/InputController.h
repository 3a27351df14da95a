// The flight and action controls of every simulation step: held keys move
// and turn the player group, fire the laser and start the tongue; recorded
// menu keys drive the menu. The keys are read once a frame and hold for
// all of its steps.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "core/MenuKey.h"
#include "input/ControlledPlayer.h"
#include "input/GamepadInput.h"

struct GLFWwindow;

namespace plinkastrovenor::game {
class GameState;
}

namespace plinkastrovenor::input {

class InputController {
 public:
  // Whether a key (GLFW key code) is held this frame.
  using KeyPoll = std::function<bool(int glfwKey)>;

  // Without a poll the controller asks GLFW about window (held means
  // GLFW_PRESS); tests hand in a scripted poll instead. Gamepads act beside
  // the keyboard, read through the given poll.
  InputController(GLFWwindow* gameWindow, game::GameState* state, KeyPoll keyPoll = {},
                  GamepadPoll gamepadPoll = connectedGamepads);
  // The GLFW poll refers back to this controller.
  InputController(const InputController&) = delete;
  InputController& operator=(const InputController&) = delete;

  // Outside the menu: boost, speed, velocities, the player root's move, the
  // ship's turn, the light's pose, the tunnel borders and the collision
  // poses of the ship, its light and the tongue.
  void updateFlight(float dt, ControlledPlayer& player);

  // Laser cooldown and firing, the menu keys and the tongue shot; clears the
  // pending menu key.
  void updateActions(float dt, ControlledPlayer& player);

  // What the controls hold for the next step, keyboard and gamepads
  // together, with a pending tongue press: the byte a replay stores.
  uint8_t stepInput() const;

  // Reads the gamepads for this frame, right after the window's events: a
  // menu or tongue press becomes the pending menu key (unless a key press
  // already is); Back goes back as Escape does (pauses a game in play,
  // leaves a paused one for the menu, quits from the menu) and, in play,
  // Start pauses and resumes.
  void readGamepads();
  // Whether any gamepad button went down in this frame's reading.
  bool gamepadButtonPressed() const { return gamepads_.anyButtonPressed(); }

  // While a recording plays, the steps' controls come from its poll alone:
  // the keyboard and the gamepads no longer steer, and the gamepads' presses
  // no longer act (they are still read, so that a press can end a game
  // played behind the menu). Back to the player's keys and pads after.
  void followRecording(KeyPoll recording) { recording_ = std::move(recording); }
  void followPlayer() { recording_ = nullptr; }

  GLFWwindow* window;           // not owned
  game::GameState* gameState;   // not owned
  double horizontalVelocity = 0.0;  // units per second, + is right
  double verticalVelocity = 0.0;    // units per second, + is up
  double forwardSpeed = 0.0;        // the game state's speed, copied every frame
  // A menu key pressed (core::MenuKey) and not yet taken by a step: the next
  // step's actions take it, the menu's moves or the tongue.
  int32_t pendingMenuKey = core::kMenuKeyNone;

 private:
  // One axis: accelerates towards the held direction (harder while still
  // moving the other way) or brakes to rest without passing it.
  static double steer(double velocity, bool positiveHeld, bool negativeHeld, double dt);
  void fire(ControlledPlayer& player);
  void handleMenuKey(int key);
  void startTongue(ControlledPlayer& player);
  // Held on the keyboard or on a gamepad.
  bool held(int glfwKey) const;

  KeyPoll keyHeld_;
  KeyPoll recording_;
  GamepadInput gamepads_;
};

}  // namespace plinkastrovenor::input
