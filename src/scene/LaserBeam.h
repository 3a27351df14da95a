// One shot of the laser: a glowing bar that flies ahead of the ship.
#pragma once

#include <memory>

#include "scene/SceneObject.h"

namespace plinkastrovenor::scene {

class LaserBeam : public SceneObject {
 public:
  LaserBeam(const glm::mat4& initialMatrix, int32_t initialTypeId, game::GameEvents* events,
            const render::ShaderProgram* lightBox, const render::ShaderProgram* wireframe);

  // While alive: burns dt off its life and flies 35 units per second along
  // -z. After a hit: ends its life (life -1) and leaves collision detection,
  // so its owner removes it in the same pass.
  void update(float dt) override;

  // While alive: draws in its own lane at the parent's depth. A spent beam
  // draws nothing.
  void draw(const render::FrameView& frame, const core::RenderSettings& settings,
            const glm::mat4& parent) const override;

  // An asteroid or a pumpkin stops the beam; other partners are reported.
  void onCollision(int32_t partnerTypeId) override;

  // Where the beam is below the ship's world matrix: in its own lane, at
  // the ship's depth.
  glm::mat4 shownModel(const glm::mat4& shipModel) const;
  // The drawn bolt at a shown placement: the laser mesh stretched back
  // from the collision box's front end, longer the further the beam has
  // flown, up to a fixed length.
  glm::mat4 boltModel(const glm::mat4& shown) const;

  // While alive: moves the collision object to where the beam is.
  void placeCollision(const glm::mat4& shipModel);

  // A beam is used up by its first hit.
  bool isSpent() const override;

  glm::mat4 transform{1.0f};
  const render::ShaderProgram* const lightBoxProgram;  // not owned
  double life = 3.0;  // seconds left
  bool alive = true;  // false once it hit something
};

}  // namespace plinkastrovenor::scene
