// A rock of the level: spins in place, costs a life when flown into, vanishes when shot.
#pragma once

#include <memory>

#include "scene/SceneObject.h"

namespace plinkastrovenor::scene {

class Asteroid : public SceneObject {
 public:
  // Draws the spin axis from rand().
  Asteroid(const glm::mat4& initialMatrix, game::GameState* state,
           std::unique_ptr<render::ShaderProgram>* bloomSlot,
           std::unique_ptr<render::ShaderProgram>* wireframeSlot);

  // Intact: spins one radian per second about its axis and takes its
  // collision object along. Hit: runs the crash clock (until gone) and is
  // out of collision detection.
  void update(float dt) override;

  // Draws the rock below the parent: spinning while intact, tumbling away
  // after a ship hit, not at all once gone.
  void draw(const glm::mat4& projectionMatrix, const glm::mat4& viewMatrix,
            const glm::mat4& viewProjectMatrix, const glm::mat4& parent) override;

  // The translation of transform: where the object sits in the level.
  glm::vec3 getPosition() const override;

  // The ship costs a life and starts the crash; a beam destroys the rock at
  // once; the tongue is only reported. Acts again on a repeated report.
  void onCollision(int32_t partnerTypeId) override;

  // Any hit but the tongue's uses the rock up.
  bool isSpent() const override;

  // The crash animation for the current crash time: rising, shrinking and
  // spinning. Marks the asteroid gone once it has shrunk to nothing; the
  // matrix of that call is still drawn.
  glm::mat4 crashTransform();

  glm::mat4 transform{1.0f};
  std::unique_ptr<render::ShaderProgram>* bloomProgram;
  glm::vec3 spinAxis{0.0f, 1.0f, 0.0f};
  bool intact = true;
  float crashTime = 0.0f;  // seconds since the ship hit it
  bool gone = false;       // no longer drawn
};

}  // namespace plinkastrovenor::scene
