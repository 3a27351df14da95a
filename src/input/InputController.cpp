// Flight and action controls, run once per simulation step.
#include "input/InputController.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <string>

#include "game/GameState.h"
#include "game/MenuEntries.h"
#include "game/Rules.h"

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

InputController::InputController(game::GameState& state, game::GameEvents& eventsIn)
    : gameState(state), events(eventsIn) {}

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

void InputController::updateFlight(float dt, ControlledPlayer& player, const StepCommand& command) {
  if (gameState.inMenu) {
    return;
  }

  game::applyBoost(gameState, command.holds(kStepBoost), dt);
  forwardSpeed = gameState.speed;

  const double step = static_cast<double>(dt);
  gameState.verticalVelocity = steer(gameState.verticalVelocity, command.holds(kStepUp), command.holds(kStepDown), step);
  gameState.horizontalVelocity = steer(gameState.horizontalVelocity, command.holds(kStepRight), command.holds(kStepLeft), step);
  gameState.horizontalVelocity = std::clamp(gameState.horizontalVelocity, -kMaxSideSpeed, kMaxSideSpeed);
  gameState.verticalVelocity = std::clamp(gameState.verticalVelocity, -kMaxSideSpeed, kMaxSideSpeed);
  const double h = gameState.horizontalVelocity;
  const double v = gameState.verticalVelocity;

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

void InputController::updateActions(float dt, ControlledPlayer& player, const StepCommand& command) {
  const bool laserReady = game::coolLaser(gameState, dt);
  if (!gameState.inMenu && laserReady && command.holds(kStepFire)) {
    fire(player);
  }
  for (const Action press : command.presses) {
    // Right after a lost game the menu lets the last presses of play pass.
    if (press == Action::kTongue) {
      startTongue(player);
    } else if (gameState.inMenu && gameState.menuLockLeft <= 0.0f) {
      handleMenuPress(press);
    }
  }
}

void InputController::fire(ControlledPlayer& player) {
  events.report("pew pew!");
  player.fireLaser();
  events.add(game::GameEvent::kShotFired);
}

void InputController::handleMenuPress(Action press) {
  switch (press) {
    case Action::kMenuUp:
      gameState.menuSelection = game::menuEntryAfter(gameState.menuSelection, -1);
      break;
    case Action::kMenuDown:
      gameState.menuSelection = game::menuEntryAfter(gameState.menuSelection, 1);
      break;
    case Action::kMenuChoose:
      events.report("Handling menu entry " + std::to_string(gameState.menuSelection));
      if (gameState.menuSelection == game::kOptionsEntry) {
        // The options open over the menu, which stays.
        if (optionsChosen) {
          optionsChosen();
        }
        break;
      }
      if (gameState.menuSelection == game::kBestGamesEntry) {
        // So does the table of best games.
        if (bestGamesChosen) {
          bestGamesChosen();
        }
        break;
      }
      gameState.inMenu = false;
      if (gameState.menuSelection == game::kDailyChallengeEntry && dailyChallengeChosen) {
        dailyChallengeChosen();
        events.add(game::GameEvent::kDailyChosen);
        break;
      }
      events.add(gameState.menuSelection == game::kQuitEntry ? game::GameEvent::kQuitChosen
                                                             : game::GameEvent::kStartChosen);
      break;
    default:
      break;
  }
}

void InputController::startTongue(ControlledPlayer& player) {
  events.report("Start tongue animation");
  player.shootTongue(kTongueStartTime);
  events.add(game::GameEvent::kTongueShot);
}

}  // namespace plinkastrovenor::input
