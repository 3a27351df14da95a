// The skinned, animated tongue under the ship's nose that catches pumpkins.
#pragma once

#include <memory>
#include <vector>

#include "assets/AnimationInfo.h"
#include "assets/BoneInfo.h"
#include "scene/SceneObject.h"

struct aiNode;

namespace plinkastrovenor::assets {
class Animator;
class Model;
class SkinnedMesh;
}  // namespace plinkastrovenor::assets

namespace plinkastrovenor::scene {

// The animation clock, in seconds of the tongue's clip: at rest the tongue
// sways between kSwayStart and kSwayEnd at kSwaySpeed times real time; a shot
// plays from kSwayStart at real time until kShotEndMargin before the clip
// ends, then snaps back to the sway.
constexpr float kSwayStart = 0.38f;
constexpr float kSwayEnd = 0.53f;
constexpr float kSwaySpeed = 0.7f;
constexpr float kShotEndMargin = 0.2f;

class Tongue : public SceneObject {
 public:
  Tongue(const glm::mat4& initialMatrix, int32_t initialTypeId, game::GameEvents* events,
         const render::ShaderProgram* tongue, const render::ShaderProgram* wireframe);

  // Takes the skinned meshes, animations, bones, animator and mesh node of
  // the loaded tongue model; the model keeps owning them.
  void takeModel(assets::Model& model);

  // Advances the sway or the shot by dt seconds and poses the skeleton for
  // the new time into boneTransforms. Without a clip the tongue keeps its
  // bind pose. Makes no GL calls.
  void update(float dt) override;

  // Draws the skinned meshes with the tongue program below parent x
  // transform.
  void draw(const render::FrameView& frame, const core::RenderSettings& settings,
            const glm::mat4& parent) const override;

  // Moves the collision object to the tongue's tip (the last bone) below
  // parent x transform, so that the collision view shows where the tip is.
  // Detection tests the box at its mounting place, where the flight
  // controls put it back before every collision step.
  void placeTipCollision(const glm::mat4& parent);

  // Reports the partner; the pumpkin does the catching, so the tongue
  // itself changes nothing.
  void onCollision(int32_t partnerTypeId) override;

  // Clip time, in seconds, at which a shot ends and the tongue snaps back.
  float shotEnd() const;

  glm::mat4 transform{1.0f};
  std::vector<assets::SkinnedMesh*> skinnedMeshes;  // not owned
  const render::ShaderProgram* const tongueProgram;  // not owned
  float animationTime = kSwayStart;
  bool shooting = false;
  bool swingingBack = false;
  std::vector<assets::AnimationInfo> animations;
  std::vector<glm::mat4> boneTransforms;
  std::vector<assets::BoneInfo> bones;
  assets::Animator* animator = nullptr;  // not owned
  const aiNode* meshNode = nullptr;      // not owned

 private:
  void advanceClock(float dt);
  void poseSkeleton();
};

}  // namespace plinkastrovenor::scene
