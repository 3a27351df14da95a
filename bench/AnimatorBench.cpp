// Cost of one animation frame: evaluate plus the bone matrices, for a chain
// of bones with many keys, on an advancing clock and on a clock that keeps
// running back (which restarts every key search from the first key).
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "assets/Animator.h"

namespace {

// Root -> Bone0 -> ... -> Bone(n-1), plus a "Skin" node whose mesh is
// weighted to every bone; one animation of 1000 ticks driving every bone
// with keyCount keys of each kind.
std::unique_ptr<aiScene> chainScene(unsigned boneCount, unsigned keyCount) {
  auto scene = std::make_unique<aiScene>();
  scene->mRootNode = new aiNode("Root");
  aiNode* parent = scene->mRootNode;
  auto* skin = new aiNode("Skin");
  skin->mParent = scene->mRootNode;
  skin->mNumMeshes = 1;
  skin->mMeshes = new unsigned[1]{0};

  auto* mesh = new aiMesh();
  mesh->mNumBones = boneCount;
  mesh->mBones = new aiBone*[boneCount];
  auto* animation = new aiAnimation();
  animation->mDuration = 1000.0;
  animation->mTicksPerSecond = 1000.0;
  animation->mNumChannels = boneCount;
  animation->mChannels = new aiNodeAnim*[boneCount];

  for (unsigned b = 0; b < boneCount; ++b) {
    const std::string name = "Bone" + std::to_string(b);
    auto* node = new aiNode(name);
    node->mParent = parent;
    node->mTransformation = aiMatrix4x4::Translation(aiVector3D(0, 1, 0), node->mTransformation);
    parent->mNumChildren = 1;
    parent->mChildren = new aiNode*[1]{node};
    parent = node;

    mesh->mBones[b] = new aiBone();
    mesh->mBones[b]->mName = name;

    auto* channel = new aiNodeAnim();
    channel->mNodeName = name;
    channel->mNumPositionKeys = channel->mNumRotationKeys = channel->mNumScalingKeys = keyCount;
    channel->mPositionKeys = new aiVectorKey[keyCount];
    channel->mRotationKeys = new aiQuatKey[keyCount];
    channel->mScalingKeys = new aiVectorKey[keyCount];
    for (unsigned k = 0; k < keyCount; ++k) {
      const double time = 1000.0 * k / keyCount;
      const float angle = 0.1f * static_cast<float>(k);
      channel->mPositionKeys[k] = aiVectorKey(time, aiVector3D(0.01f * k, 1, 0));
      channel->mRotationKeys[k] = aiQuatKey(time, aiQuaternion(aiVector3D(0, 0, 1), angle));
      channel->mScalingKeys[k] = aiVectorKey(time, aiVector3D(1, 1, 1));
    }
    animation->mChannels[b] = channel;
  }
  // The skin node hangs beside the chain, as the tongue's mesh node does.
  aiNode** children = new aiNode*[2]{scene->mRootNode->mChildren[0], skin};
  delete[] scene->mRootNode->mChildren;
  scene->mRootNode->mChildren = children;
  scene->mRootNode->mNumChildren = 2;

  scene->mNumMeshes = 1;
  scene->mMeshes = new aiMesh*[1]{mesh};
  scene->mNumAnimations = 1;
  scene->mAnimations = new aiAnimation*[1]{animation};
  return scene;
}

void runFrames(benchmark::State& state, double step) {
  const auto scene = chainScene(static_cast<unsigned>(state.range(0)),
                                static_cast<unsigned>(state.range(1)));
  const aiNode* skin = scene->mRootNode->FindNode("Skin");
  plinkastrovenor::assets::Animator animator(scene.get());
  double time = 0.0;
  for (auto _ : state) {
    time += step;
    if (time < 0.0) {
      time += 1000.0;
    }
    animator.evaluate(time, 1000.0);
    benchmark::DoNotOptimize(animator.boneMatrices(skin).data());
  }
}

// One frame at 60 Hz forward: the key search resumes where it stopped.
void BM_AnimatorFrameAdvancing(benchmark::State& state) { runFrames(state, 1000.0 / 60.0); }
// The tongue's sway runs the clock back half of the time; this runs it back
// every frame, so every search starts from key 0.
void BM_AnimatorFrameRunningBack(benchmark::State& state) { runFrames(state, -1000.0 / 60.0); }

BENCHMARK(BM_AnimatorFrameAdvancing)->Args({11, 50})->Args({11, 1000});
BENCHMARK(BM_AnimatorFrameRunningBack)->Args({11, 50})->Args({11, 1000});

}  // namespace
