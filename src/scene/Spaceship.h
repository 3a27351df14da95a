// The player's ship: flies under the player root, owns the laser beams it
// fired, carries the tongue and wobbles when an asteroid hits it.
#pragma once

#include <memory>
#include <vector>

#include "scene/LaserBeam.h"
#include "scene/SceneObject.h"

namespace plinkastrovenor::assets {
class Model;
}

namespace plinkastrovenor::scene {

// The grace blink's half period: the ship is shown for one, hidden for the
// next, so it changes three times a second, the most that photosensitivity
// guidance allows for anything that flashes.
inline constexpr float kGraceBlinkHalfPeriod = 1.0f / 3.0f;

// Whether the blinking ship is hidden at this time since its grace began:
// shown in the first half period, hidden in the second, and so on.
bool graceBlinkHidden(float sinceGraceStarted);

class Spaceship : public SceneObject {
 public:
  Spaceship(const glm::mat4& initialMatrix, int32_t initialTypeId, game::GameEvents* events,
            const render::ShaderProgram* bloom, const render::ShaderProgram* lightBox,
            const render::ShaderProgram* wireframe);

  // Advances every beam and removes each one that has evaporated (out of the
  // collision world, destroyed, "Laser evaporated"), advances the children
  // (the tongue) and runs the wobble clock; the ship is steady again once
  // the wobble's time is up.
  void update(float dt) override;

  // Draws the ship (wobbling after a hit, blinking while a lost life's
  // grace runs), then its beams and its children below the ship's world
  // matrix.
  void draw(const render::FrameView& frame, const core::RenderSettings& settings,
            const glm::mat4& parent) const override;

  // An asteroid shakes the ship and plays the damage sound; a pumpkin is
  // only reported. The lives are the asteroid's business.
  void onCollision(int32_t partnerTypeId) override;

  // Creates a beam in the lane of firingMatrix's x and y, with its collision
  // object at the full firing pose, registered in world.
  void fireLaser(const glm::mat4& firingMatrix, btCollisionWorld& world);

  // The wobble rotation for the current hit time.
  glm::mat4 hitWobble() const;

  // The ship's world matrix below the parent, with the wobble while it
  // lasts: where it is drawn and where its beams and tongue hang.
  glm::mat4 shownModel(const glm::mat4& parent) const;

  // Whether the ship is in the dark half of its blink while a lost life's
  // grace runs and the settings ask for a blink (never behind the menu or
  // the pause, where the world stands still). Its tongue and engine plate
  // blink with it.
  bool blinkedOut(const render::FrameView& frame, const core::RenderSettings& settings) const;
  // Whether a grace is running in play, which the ship signals.
  static bool graceShows(const render::FrameView& frame);

  glm::mat4 transform{1.0f};  // attitude below the player root, set by the flight controls
  std::vector<std::unique_ptr<LaserBeam>> lasers;  // in firing order
  assets::Model* laserModel = nullptr;             // not owned
  btCollisionWorld* collisionWorld = nullptr;      // not owned; where the beams live
  const render::ShaderProgram* const bloomProgram;     // not owned
  const render::ShaderProgram* const lightBoxProgram;  // not owned; the beams draw with it
  float hitTime = 0.0f;
  bool steady = true;
};

}  // namespace plinkastrovenor::scene
