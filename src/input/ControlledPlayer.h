// What the controls act on: the player's group in the scene. The controls
// know nothing of the scene; the frame loop hands them this view of it.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace plinkastrovenor::input {

class ControlledPlayer {
 public:
  virtual ~ControlledPlayer() = default;

  // The player root's model matrix, which the flight moves along the tunnel.
  virtual glm::mat4& rootMatrix() = 0;

  // The spaceship's position within the player group.
  virtual glm::vec3 spaceshipPosition() const = 0;

  // Sets the spaceship's attitude and its light box's pose, both relative to
  // the player root.
  virtual void pose(const glm::mat4& spaceshipTransform, const glm::mat4& lightTransform) = 0;

  // Moves the collision objects of the spaceship, its light and the tongue
  // to where the current poses put them.
  virtual void placeCollisionObjects() = 0;

  // Fires one laser beam from the spaceship.
  virtual void fireLaser() = 0;

  // Starts the tongue's shot at the given time of its animation.
  virtual void shootTongue(float animationTime) = 0;
};

}  // namespace plinkastrovenor::input
