// The game world's player group as the controls see it.
#pragma once

#include "input/ControlledPlayer.h"

namespace plinkastrovenor::scene {

class GameWorld;

class PlayerGroup final : public input::ControlledPlayer {
 public:
  // Acts on the world's current player group; the world is not owned.
  explicit PlayerGroup(GameWorld& world);

  glm::mat4& rootMatrix() override;
  glm::vec3 spaceshipPosition() const override;
  void pose(const glm::mat4& spaceshipTransform, const glm::mat4& lightTransform) override;
  void placeCollisionObjects() override;
  void fireLaser() override;
  void shootTongue(float animationTime) override;

 private:
  GameWorld& world_;
};

}  // namespace plinkastrovenor::scene
