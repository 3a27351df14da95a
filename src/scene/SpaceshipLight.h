// The glowing box in front of the ship, also the scene's second point light.
#pragma once

#include <memory>

#include "scene/SceneObject.h"

namespace plinkastrovenor::scene {

class SpaceshipLight : public SceneObject {
 public:
  SpaceshipLight(const glm::mat4& initialMatrix, int32_t initialTypeId, game::GameEvents* events,
                 const render::ShaderProgram* lightBox, const render::ShaderProgram* wireframe);

  // Nothing to advance: the flight controls pose the light every frame.
  void update(float dt) override;

  // Draws the light box below the parent (the player root's matrix).
  void draw(const render::FrameView& frame, const core::RenderSettings& settings,
            const glm::mat4& parent) const override;

  // The translation of transform, relative to the player root.
  glm::vec3 getPosition() const override;

  // Only reports; its filter keeps it out of every pair anyway.
  void onCollision(int32_t partnerTypeId) override;

  glm::mat4 transform{1.0f};  // set by the flight controls every frame
  const render::ShaderProgram* const lightBoxProgram;  // not owned
};

}  // namespace plinkastrovenor::scene
