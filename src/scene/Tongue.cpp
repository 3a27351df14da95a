// The tongue.
#include "scene/Tongue.h"

#include "assets/Model.h"

namespace plinkastrovenor::scene {

Tongue::Tongue(const glm::mat4& initialMatrix, int32_t initialTypeId, game::GameState* state,
               std::unique_ptr<render::ShaderProgram>* tongueSlot,
               std::unique_ptr<render::ShaderProgram>* wireframeSlot)
    : SceneObject(initialMatrix, initialTypeId, state, wireframeSlot), tongueProgram(tongueSlot) {}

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

}  // namespace plinkastrovenor::scene
