// A pumpkin of the level: spins in place, caught by the tongue for points, splats when hit.
#pragma once

#include <memory>

#include "scene/LevelObject.h"

namespace plinkastrovenor::scene {

class Pumpkin : public LevelObject {
 public:
  Pumpkin(const glm::mat4& initialMatrix, game::GameEvents* events,
          const render::ShaderProgram* bloom,
          const render::ShaderProgram* wireframe);

  // The tongue catches it for the bonus; the ship or a beam splats it at
  // once. Acts again on a repeated report.
  void onCollision(int32_t partnerTypeId) override;

  // The eaten animation for the current eaten time: spinning and shrinking.
  glm::mat4 eatenTransform() const;

  float eatenTime = 0.0f;  // seconds since the tongue caught it

 protected:
  // The eaten clock and animation: after a catch the pumpkin shrinks away.
  float& hitClock() override { return eatenTime; }
  glm::mat4 hitTransform() const override { return eatenTransform(); }
  float hitSize() const override;

 private:
  void splat();
};

}  // namespace plinkastrovenor::scene
