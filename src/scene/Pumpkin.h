// A pumpkin of the level: spins in place, caught by the tongue for points, splats when hit.
#pragma once

#include <memory>

#include "scene/SceneObject.h"

namespace plinkastrovenor::scene {

class Pumpkin : public SceneObject {
 public:
  Pumpkin(const glm::mat4& initialMatrix, game::GameState* state,
          std::unique_ptr<render::ShaderProgram>* bloomSlot,
          std::unique_ptr<render::ShaderProgram>* wireframeSlot);

  // Intact: spins one radian per second and takes its collision object
  // along. Caught or hit: runs the eaten clock (until gone) and is out of
  // collision detection.
  void update(float dt) override;

  // Draws the pumpkin below the parent: spinning while intact, shrinking
  // away after a catch, not at all once gone.
  void draw(const glm::mat4& projectionMatrix, const glm::mat4& viewMatrix,
            const glm::mat4& viewProjectMatrix, const glm::mat4& parent) override;

  // The translation of transform: where the object sits in the level.
  glm::vec3 getPosition() const override;

  // The tongue catches it for the bonus; the ship or a beam splats it at
  // once. Acts again on a repeated report.
  void onCollision(int32_t partnerTypeId) override;

  // Caught or splatted, the pumpkin is used up.
  bool isSpent() const override;

  // The eaten animation for the current eaten time: spinning and shrinking.
  // Marks the pumpkin gone once it has shrunk to nothing; the matrix of that
  // call is still drawn.
  glm::mat4 eatenTransform();

  glm::mat4 transform{1.0f};
  std::unique_ptr<render::ShaderProgram>* bloomProgram;
  bool intact = true;
  float eatenTime = 0.0f;  // seconds since the tongue caught it
  bool gone = false;       // no longer drawn

 private:
  void splat();
  void addCatchBonus();
};

}  // namespace plinkastrovenor::scene
