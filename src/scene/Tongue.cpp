// The tongue: its animation clock, skinned drawing, tip collision and reports.
#include "scene/Tongue.h"

// NOTE: types.h brings the inline definitions of aiMatrix4x4's element access.
#include <assimp/types.h>

#include <glm/gtc/matrix_transform.hpp>
#include <iostream>
#include <string>

#include "assets/Animator.h"
#include "assets/MatrixConversion.h"
#include "assets/Model.h"
#include "assets/SkinnedMesh.h"
#include "render/ShaderProgram.h"

namespace plinkastrovenor::scene {

namespace {

static_assert(assets::SkinnedMesh::kMaxBones == static_cast<size_t>(render::kBoneSlots),
              "the tongue program has a bone matrix for every bone a skinned mesh may have");

// A hot pink that stands out against the dark sky and the grey hull.
const glm::vec3 kTongueColor(1.0f, 0.3f, 0.5f);
constexpr float kTongueSpecularStrength = 0.5f;
// The tip sits one unit past the last bone's origin, along the tongue.
const glm::vec3 kTipOffset(0.0f, 0.0f, 1.0f);

// Assimp leaves the rate 0 when a file does not give one; the animator then
// counts one tick per second, and the clock must agree with it.
float ticksPerSecondOf(const assets::AnimationInfo& clip) {
  return clip.ticksPerSecond == 0.0f ? 1.0f : clip.ticksPerSecond;
}

}  // namespace

Tongue::Tongue(const glm::mat4& initialMatrix, int32_t initialTypeId, game::GameEvents* eventsIn,
               const render::ShaderProgram* tongue, const render::ShaderProgram* wireframe)
    : SceneObject(initialMatrix, initialTypeId, eventsIn, wireframe), tongueProgram(tongue) {}

void Tongue::takeModel(assets::Model& model) {
  skinnedMeshes.clear();
  for (const auto& mesh : model.skinnedMeshes) {
    skinnedMeshes.push_back(mesh.get());
  }
  animations = model.animations;
  bones = model.bones;
  animator = model.animator.get();
  meshNode = model.meshNode;
}

// ---- update ------------------------------------------------------------------

float Tongue::shotEnd() const {
  // Without a clip there is nothing to play: a shot ends at once.
  const float clipSeconds =
      animations.empty() ? 0.0f : animations[0].duration / ticksPerSecondOf(animations[0]);
  return clipSeconds - kShotEndMargin;
}

void Tongue::update(float dt) {
  advanceClock(dt);
  poseSkeleton();
}

void Tongue::advanceClock(float dt) {
  // NOTE: only a shot can complete. A clip so short that its end falls
  // inside the sway would otherwise snap the sway back and report a finished
  // shot every frame.
  if (shooting && animationTime >= shotEnd()) {
    animationTime = kSwayStart;
    std::cout << "Shooting tongue animation complete" << std::endl;
    shooting = false;
    swingingBack = false;
  }

  if (shooting) {
    animationTime += dt;
  } else if (swingingBack) {
    animationTime -= kSwaySpeed * dt;
    if (animationTime <= kSwayStart) {
      animationTime = kSwayStart;
      swingingBack = false;
    }
  } else {
    animationTime += kSwaySpeed * dt;
    if (animationTime >= kSwayEnd) {
      animationTime = kSwayEnd;
      swingingBack = true;
    }
  }
}

void Tongue::poseSkeleton() {
  if (!animator) {
    return;
  }
  // The clock counts seconds; the animator takes milliseconds and the clip's
  // own rate, so files counting ticks in seconds or in milliseconds both play
  // at the right speed. Without a clip the skeleton keeps its bind pose.
  if (!animations.empty()) {
    const float milliseconds = animationTime * 1000.0f;
    animator->evaluate(static_cast<double>(milliseconds),
                       static_cast<double>(animations[0].ticksPerSecond));
  }
  const std::vector<aiMatrix4x4>& matrices = animator->boneMatrices(meshNode);
  boneTransforms.clear();
  for (const aiMatrix4x4& matrix : matrices) {
    boneTransforms.push_back(assets::toGlm(matrix));
  }
}

// ---- draw --------------------------------------------------------------------

void Tongue::draw(const render::FrameView& /*frame*/, const core::RenderSettings& settings,
                  const glm::mat4& parent) const {
  if (tongueProgram == nullptr) {
    return;
  }
  const glm::mat4 model = parent * transform;
  const render::ShaderProgram& program = *tongueProgram;
  // NOTE: the tongue has no wireframe program of its own; the skinned meshes
  // follow the render mode themselves.
  program.use();
  for (size_t i = 0; i < bones.size(); ++i) {
    program.set(render::kBoneOffsets, static_cast<int32_t>(i), bones[i].offset);
  }
  for (size_t i = 0; i < boneTransforms.size(); ++i) {
    program.set(render::kBoneTransforms, static_cast<int32_t>(i), boneTransforms[i]);
  }
  program.set(render::kModel, model);
  program.set(render::kColorChange, kTongueColor);
  program.set(render::kSpecularStrength, kTongueSpecularStrength);
  for (const assets::SkinnedMesh* mesh : skinnedMeshes) {
    mesh->draw(program.attributes(), settings);
  }
}

// ---- collisions ----------------------------------------------------------------

void Tongue::placeTipCollision(const glm::mat4& parent) {
  if (boneTransforms.empty() || !collisionObject) {
    return;
  }
  const glm::mat4 tip = glm::translate(parent * transform, kTipOffset) * boneTransforms.back();
  setCollisionTransform(*collisionObject, tip);
}

void Tongue::onCollision(int32_t partnerTypeId) {
  reportCollision("Tongue", partnerTypeId, {kAsteroidType, kPumpkinType});
}

}  // namespace plinkastrovenor::scene
