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

class Tongue : public SceneObject {
 public:
  Tongue(const glm::mat4& initialMatrix, int32_t initialTypeId, game::GameState* state,
         std::unique_ptr<render::ShaderProgram>* tongueSlot,
         std::unique_ptr<render::ShaderProgram>* wireframeSlot);

  // Takes the skinned meshes, animations, bones, animator and mesh node of
  // the loaded tongue model; the model keeps owning them.
  void takeModel(assets::Model& model);

  glm::mat4 transform{1.0f};
  std::vector<assets::SkinnedMesh*> skinnedMeshes;  // not owned
  std::unique_ptr<render::ShaderProgram>* tongueProgram;
  float animationTime = 0.38f;
  bool shooting = false;
  bool swingingBack = false;
  std::vector<assets::AnimationInfo> animations;
  std::vector<glm::mat4> boneTransforms;
  std::vector<assets::BoneInfo> bones;
  assets::Animator* animator = nullptr;  // not owned
  const aiNode* meshNode = nullptr;      // not owned
};

}  // namespace plinkastrovenor::scene
