// A rock of the level: spins in place, costs a life when flown into, vanishes when shot.
#pragma once

#include <memory>

#include "core/RandomSequence.h"
#include "scene/LevelObject.h"

namespace plinkastrovenor::scene {

// A rock's spin axis from two draws of the game's random numbers, the first
// for its y, the second for its x.
glm::vec3 drawSpinAxis(core::RandomSequence& random);

class Asteroid : public LevelObject {
 public:
  // Spins about y until it is given an axis (drawSpinAxis).
  Asteroid(const glm::mat4& initialMatrix, game::GameEvents* events,
           const render::ShaderProgram* bloom,
           const render::ShaderProgram* wireframe);

  // The ship costs a life and starts the crash; a beam destroys the rock at
  // once; the tongue is only reported. Acts again on a repeated report.
  void onCollision(int32_t partnerTypeId) override;

  // The crash animation for the current crash time: rising, shrinking and
  // spinning.
  glm::mat4 crashTransform() const;

  float crashTime = 0.0f;  // seconds since the ship hit it

 protected:
  // The crash clock and animation: after a ship hit the rock tumbles away.
  float& hitClock() override { return crashTime; }
  glm::mat4 hitTransform() const override { return crashTransform(); }
  float hitSize() const override;
};

}  // namespace plinkastrovenor::scene
