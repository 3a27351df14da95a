// What the level's asteroids and pumpkins share: an object that spins in
// place while intact and, once a hit has used it up, plays its own
// animation until it is gone.
#pragma once

#include <memory>

#include "scene/SceneObject.h"

namespace plinkastrovenor::scene {

class LevelObject : public SceneObject {
 public:
  // Intact: spins one radian per second about spinAxis and takes its
  // collision object along. Hit: runs the hit clock and is out of collision
  // detection; once the hit animation has shrunk to nothing, it is gone.
  void update(float dt) override;

  // Draws the object below the parent with the bloom program: spinning
  // while intact, in its hit animation afterwards, not at all once gone.
  void draw(const render::FrameView& frame, const core::RenderSettings& settings,
            const glm::mat4& parent) const override;

  // The translation of transform: where the object sits in the level.
  glm::vec3 getPosition() const override;

  // Any hit that ends the intact state uses the object up.
  bool isSpent() const override;

  glm::mat4 transform{1.0f};
  const render::ShaderProgram* const bloomProgram;  // not owned
  glm::vec3 spinAxis;
  bool intact = true;
  bool gone = false;  // no longer drawn

 protected:
  LevelObject(const glm::mat4& initialMatrix, int32_t objectTypeId, game::GameEvents* events,
              const render::ShaderProgram* bloom, const render::ShaderProgram* wireframe,
              const glm::vec3& axis,
              float specularStrength);

  // The seconds since the hit that started the animation.
  virtual float& hitClock() = 0;
  // The animation's matrix at the current hit clock.
  virtual glm::mat4 hitTransform() const = 0;
  // The animation's size at the current hit clock; below zero it is over.
  virtual float hitSize() const = 0;

  // The size of a shrinking hit animation at t seconds: startSize less
  // shrinkRate per second.
  static float shrinkingSize(float startSize, float shrinkRate, float t);

 private:
  float specularStrength_;
};

}  // namespace plinkastrovenor::scene
