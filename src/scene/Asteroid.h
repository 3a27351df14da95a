// A rock of the level: spins in place, costs a life when flown into, bursts
// into fragments when shot.
#pragma once

#include <memory>
#include <vector>

#include "core/RandomSequence.h"
#include "scene/LevelObject.h"

namespace plinkastrovenor::scene {

// How long the fragments of a shot rock fly before they have shrunk away.
inline constexpr float kBurstSeconds = 0.5f;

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
  // once and starts its burst; the tongue is only reported. Acts again on a
  // repeated report.
  void onCollision(int32_t partnerTypeId) override;

  // As a level object, and runs a burst's clock on.
  void update(float dt) override;

  // As a level object, and a burst's fragments while they fly (drawn only:
  // they meet nothing).
  void draw(const render::FrameView& frame, const core::RenderSettings& settings,
            const glm::mat4& parent) const override;

  // The crash animation for the current crash time: rising, shrinking and
  // spinning.
  glm::mat4 crashTransform() const;
  // The placements of the burst's fragments (relative to the rock) at the
  // current burst time; none before a shot and once they have shrunk away.
  std::vector<glm::mat4> fragmentTransforms() const;

  float crashTime = 0.0f;  // seconds since the ship hit it
  float burstTime = -1.0f;  // seconds since a beam shot it; below 0 never

 protected:
  // The crash clock and animation: after a ship hit the rock tumbles away.
  float& hitClock() override { return crashTime; }
  glm::mat4 hitTransform() const override { return crashTransform(); }
  float hitSize() const override;
};

}  // namespace plinkastrovenor::scene
