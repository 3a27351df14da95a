// Flight and action controls, run once per simulation step.
#include "input/InputController.h"

// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <iostream>

#include "core/MenuKey.h"
#include "game/GameState.h"
#include "game/Pause.h"
#include "game/Rules.h"
#include "input/StepInput.h"

namespace plinkastrovenor::input {

namespace {

constexpr double kAcceleration = 20.0;     // units per second squared
constexpr double kCounterThrust = 40.0;    // extra while still moving the other way; also the brake
constexpr double kMaxSideSpeed = 10.0;

// The ship noses towards a point 10 units ahead, offset by its sideways and
// vertical motion.
constexpr double kTurnReachX = 7.0;
constexpr double kTurnReachY = 4.0;
constexpr float kTurnDepth = -10.0f;

constexpr float kLightTurn = 1.5708f;
const glm::vec3 kLightOffset{0.0f, -0.12f, 1.8f};
const glm::vec3 kLightScale{0.001f, 1.1f, 0.8f};

// The tunnel is three cells wide and high; the player root stays inside.
constexpr float kBorderX = 6.5f;
constexpr float kBorderY = 5.0f;

constexpr float kTongueStartTime = 0.38f;

}  // namespace

InputController::InputController(GLFWwindow* gameWindow, game::GameState* state, KeyPoll keyPoll,
                                 GamepadPoll gamepadPoll)
    : window(gameWindow), gameState(state), keyHeld_(std::move(keyPoll)), gamepads_(std::move(gamepadPoll)) {
  if (!keyHeld_) {
    keyHeld_ = [this](int key) { return glfwGetKey(window, key) == GLFW_PRESS; };
  }
}

double InputController::steer(double velocity, bool positiveHeld, bool negativeHeld, double dt) {
  if (positiveHeld && !negativeHeld) {
    velocity += kAcceleration * dt;
    if (velocity < 0.0) {
      velocity += kCounterThrust * dt;
    }
  } else if (negativeHeld && !positiveHeld) {
    velocity -= kAcceleration * dt;
    if (velocity > 0.0) {
      velocity -= kCounterThrust * dt;
    }
  } else if (velocity > 0.0) {
    velocity = std::max(velocity - kCounterThrust * dt, 0.0);
  } else {
    velocity = std::min(velocity + kCounterThrust * dt, 0.0);
  }
  return velocity;
}

void InputController::updateFlight(float dt, ControlledPlayer& player) {
  if (gameState->inMenu) {
    return;
  }

  game::applyBoost(*gameState, held(GLFW_KEY_LEFT_SHIFT) || held(GLFW_KEY_RIGHT_SHIFT), dt);
  forwardSpeed = gameState->speed;

  const double step = static_cast<double>(dt);
  verticalVelocity = steer(verticalVelocity, held(GLFW_KEY_W), held(GLFW_KEY_S), step);
  horizontalVelocity = steer(horizontalVelocity, held(GLFW_KEY_D), held(GLFW_KEY_A), step);
  horizontalVelocity = std::clamp(horizontalVelocity, -kMaxSideSpeed, kMaxSideSpeed);
  verticalVelocity = std::clamp(verticalVelocity, -kMaxSideSpeed, kMaxSideSpeed);
  const double h = horizontalVelocity;
  const double v = verticalVelocity;

  glm::mat4& root = player.rootMatrix();
  root = glm::translate(
      root, glm::vec3(static_cast<float>(h * step), static_cast<float>(v * step),
                                  static_cast<float>(-(step * forwardSpeed))));

  // The ship sits at the root's origin, so the look-at is a pure rotation.
  const glm::vec3 centre(static_cast<float>(h / kMaxSideSpeed * kTurnReachX),
                         static_cast<float>(v / kMaxSideSpeed * kTurnReachY), kTurnDepth);
  const glm::mat4 attitude = glm::transpose(
      glm::lookAt(player.spaceshipPosition(), centre, glm::vec3(0.0f, 1.0f, 0.0f)));
  glm::mat4 light = glm::translate(attitude, kLightOffset);
  light = glm::rotate(light, kLightTurn, glm::vec3(0.0f, 1.0f, 0.0f));
  light = glm::scale(light, kLightScale);
  player.pose(attitude, light);

  // The velocities stay: holding a key against a border keeps the root on it.
  const glm::vec3 position(root[3]);
  if (position.x < -kBorderX) {
    root = glm::translate(root, glm::vec3(-kBorderX - position.x, 0.0f, 0.0f));
  } else if (position.x > kBorderX) {
    root = glm::translate(root, glm::vec3(kBorderX - position.x, 0.0f, 0.0f));
  }
  if (position.y < -kBorderY) {
    root = glm::translate(root, glm::vec3(0.0f, -kBorderY - position.y, 0.0f));
  } else if (position.y > kBorderY) {
    root = glm::translate(root, glm::vec3(0.0f, kBorderY - position.y, 0.0f));
  }

  // Detection runs before drawing, so it sees these poses of this frame.
  player.placeCollisionObjects();
}

void InputController::updateActions(float dt, ControlledPlayer& player) {
  const bool laserReady = game::coolLaser(*gameState, dt);
  if (!gameState->inMenu && laserReady && held(GLFW_KEY_LEFT_CONTROL)) {
    fire(player);
  }
  // Right after a lost game the menu lets the last presses of play pass.
  if (gameState->inMenu && gameState->menuLockLeft <= 0.0f) {
    handleMenuKey(pendingMenuKey);
  }
  if (pendingMenuKey == core::kMenuKeySpace) {
    startTongue(player);
  }
  pendingMenuKey = core::kMenuKeyNone;
}

uint8_t InputController::stepInput() const {
  uint8_t input = 0;
  const auto mark = [&input](bool on, StepInputBit bit) {
    if (on) {
      input = static_cast<uint8_t>(input | bit);
    }
  };
  mark(held(GLFW_KEY_W), kStepUp);
  mark(held(GLFW_KEY_S), kStepDown);
  mark(held(GLFW_KEY_A), kStepLeft);
  mark(held(GLFW_KEY_D), kStepRight);
  mark(held(GLFW_KEY_LEFT_SHIFT) || held(GLFW_KEY_RIGHT_SHIFT), kStepBoost);
  mark(held(GLFW_KEY_LEFT_CONTROL), kStepFire);
  mark(pendingMenuKey == core::kMenuKeySpace, kStepTongue);
  return input;
}

bool InputController::held(int glfwKey) const {
  if (recording_) {
    return recording_(glfwKey);
  }
  return keyHeld_(glfwKey) || gamepads_.holds(glfwKey);
}

void InputController::readGamepads() {
  gamepads_.update();
  if (recording_) {
    return;
  }
  // Back does what Escape does: pause, leave a paused game, quit the menu.
  if (gamepads_.quitPressed() && game::goBack(*gameState) == game::BackStep::kQuit && window != nullptr) {
    glfwSetWindowShouldClose(window, GLFW_TRUE);
  }
  // In play, Start pauses and resumes; in the menu it chooses an entry.
  if (gamepads_.pausePressed() && !gameState->inMenu) {
    game::togglePause(*gameState);
    return;
  }
  const int32_t menuKey = gamepads_.pressedMenuKey();
  if (menuKey != core::kMenuKeyNone && pendingMenuKey == core::kMenuKeyNone) {
    pendingMenuKey = menuKey;
  }
}

void InputController::fire(ControlledPlayer& player) {
  std::cout << "pew pew!" << std::endl;
  player.fireLaser();
  game::apply(*gameState, game::GameEvent::kShotFired);
}

void InputController::handleMenuKey(int key) {
  switch (key) {
    case core::kMenuKeyUp:
    case core::kMenuKeyDown:
      // Two entries: either arrow moves to the other one.
      gameState->menuSelection = (gameState->menuSelection + 1) % 2;
      break;
    case core::kMenuKeyEnter:
      gameState->inMenu = false;
      std::cout << "Handling menu entry " << gameState->menuSelection << std::endl;
      game::apply(*gameState, gameState->menuSelection == 1 ? game::GameEvent::kQuitChosen
                                                             : game::GameEvent::kStartChosen);
      break;
    default:
      break;
  }
}

void InputController::startTongue(ControlledPlayer& player) {
  std::cout << "Start tongue animation" << std::endl;
  player.shootTongue(kTongueStartTime);
  game::apply(*gameState, game::GameEvent::kTongueShot);
}

}  // namespace plinkastrovenor::input
