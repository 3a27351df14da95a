// Key search, interpolation and the node tree of the skeletal animation.
#include "assets/Animator.h"

#include <assimp/anim.h>
#include <assimp/scene.h>

#include <cmath>

namespace plinkastrovenor::assets {

namespace {

// The key at or before t and the one after it (wrapping to the first), with
// the interpolation factor between them. Before the first key the factor is
// negative and the value extrapolates backwards from the first pair.
struct KeySpan {
  uint32_t key = 0;
  uint32_t next = 0;
  bool interpolate = false;
  float factor = 0.0f;
};

template <typename Key>
KeySpan findKeys(const Key* keys, uint32_t count, double t, double duration, uint32_t start) {
  KeySpan span;
  // The cursor belongs to this channel's key list, so it is always in range;
  // the check only keeps a damaged scene from sending the search off the end.
  span.key = start < count ? start : 0;
  while (span.key + 1 < count && keys[span.key + 1].mTime <= t) {
    ++span.key;
  }
  span.next = (span.key + 1) % count;
  double dt = keys[span.next].mTime - keys[span.key].mTime;
  // Past the last key the pose runs on towards the first key of the next loop.
  if (dt < 0.0) {
    dt += duration;
  }
  if (dt > 0.0) {
    span.interpolate = true;
    span.factor = static_cast<float>((t - keys[span.key].mTime) / dt);
  }
  return span;
}

// What a channel's value does between two keys: blends towards the next
// one, or holds the earlier one until the next key is reached.
enum class Between { kBlend, kStep };

void blend(aiVector3D& value, const aiVectorKey& from, const aiVectorKey& to, float factor) {
  value += (to.mValue - from.mValue) * factor;
}

void blend(aiQuaternion& value, const aiQuatKey& from, const aiQuatKey& to, float factor) {
  aiQuaternion::Interpolate(value, from.mValue, to.mValue, factor);
}

// The value of one key list at t, or fallback when the list is empty. The
// search starts at the cursor when resuming and leaves it at the key found.
template <typename Key, typename Value = decltype(Key::mValue)>
Value sampleKeys(const Key* keys, uint32_t count, double t, double duration, bool resume, uint32_t& cursor,
                 Between between, const Value& fallback) {
  if (count == 0) {
    return fallback;
  }
  const KeySpan span = findKeys(keys, count, t, duration, resume ? cursor : 0);
  Value value = keys[span.key].mValue;
  if (between == Between::kBlend && span.interpolate) {
    blend(value, keys[span.key], keys[span.next], span.factor);
  }
  cursor = span.key;
  return value;
}

}  // namespace

Animator::Animator(const aiScene* scene) : scene_(scene) {
  if (scene_ && scene_->mRootNode) {
    for (unsigned m = 0; m < scene_->mNumMeshes; ++m) {
      const aiMesh* mesh = scene_->mMeshes[m];
      for (unsigned b = 0; b < mesh->mNumBones; ++b) {
        const aiBone* bone = mesh->mBones[b];
        boneNodes_[bone] = findNodeNamed(scene_->mRootNode, bone->mName.C_Str());
      }
    }
  }
  setAnimation();
}

void Animator::setAnimation() {
  if (currentIndex_ == 0) {
    return;
  }
  root_ = nullptr;
  nodeIndex_.clear();
  nodes_.clear();
  lastKeys_.clear();
  // A scene without animations still gets its node tree, so the bone
  // matrices describe the bind pose instead of reading a missing animation.
  if (scene_ && scene_->mNumAnimations > 0) {
    currentIndex_ = 0;
    currentAnimation_ = scene_->mAnimations[0];
  }
  if (scene_ && scene_->mRootNode) {
    root_ = buildNodeTree(scene_->mRootNode, nullptr);
  }
  if (currentAnimation_) {
    lastKeys_.assign(currentAnimation_->mNumChannels, KeyCursor{});
  }
}

AnimationNode* Animator::buildNodeTree(const aiNode* sceneNode, AnimationNode* parent) {
  auto owned = std::make_unique<AnimationNode>();
  AnimationNode* node = owned.get();
  node->name = sceneNode->mName.C_Str();
  node->parent = parent;
  nodeIndex_[sceneNode] = nodes_.size();
  nodes_.push_back(std::move(owned));

  node->localTransform = sceneNode->mTransformation;
  computeGlobalTransform(*node);

  if (currentAnimation_) {
    for (unsigned c = 0; c < currentAnimation_->mNumChannels; ++c) {
      if (node->name == currentAnimation_->mChannels[c]->mNodeName.C_Str()) {
        node->channelIndex = static_cast<int32_t>(c);
        break;
      }
    }
  }

  for (unsigned i = 0; i < sceneNode->mNumChildren; ++i) {
    node->children.push_back(buildNodeTree(sceneNode->mChildren[i], node));
  }
  return node;
}

void Animator::evaluate(double time, double ticksPerSecond) {
  // Also rejects a NaN duration.
  if (!currentAnimation_ || !(currentAnimation_->mDuration > 0.0)) {
    return;
  }
  if (ticksPerSecond == 0.0) {
    ticksPerSecond = 1.0;
  }
  const double duration = currentAnimation_->mDuration;
  const double t = std::fmod(ticksPerSecond * time / 1000.0, duration);
  // Resuming from last frame's keys spares an advancing clock a rescan from
  // key 0; when time runs back the search has to start over.
  const bool resume = t >= lastTime_;

  const unsigned channelCount = currentAnimation_->mNumChannels;
  if (matrices_.size() != channelCount) {
    matrices_.resize(channelCount, identity_);
  }
  for (unsigned c = 0; c < channelCount; ++c) {
    matrices_[c] = channelTransform(*currentAnimation_->mChannels[c], t, resume, lastKeys_[c]);
  }
  lastTime_ = t;

  if (root_) {
    updateNodeTree(*root_);
  }
}

aiMatrix4x4 Animator::channelTransform(const aiNodeAnim& channel, double t, bool resume,
                                       KeyCursor& cursor) const {
  const double duration = currentAnimation_->mDuration;

  // Scaling steps from key to key on purpose: only position and rotation blend.
  const aiVector3D position =
      sampleKeys(channel.mPositionKeys, channel.mNumPositionKeys, t, duration, resume, cursor.position,
                 Between::kBlend, aiVector3D(0.0f, 0.0f, 0.0f));
  const aiQuaternion rotation =
      sampleKeys(channel.mRotationKeys, channel.mNumRotationKeys, t, duration, resume, cursor.rotation,
                 Between::kBlend, aiQuaternion(1.0f, 0.0f, 0.0f, 0.0f));
  const aiVector3D scaling =
      sampleKeys(channel.mScalingKeys, channel.mNumScalingKeys, t, duration, resume, cursor.scaling,
                 Between::kStep, aiVector3D(1.0f, 1.0f, 1.0f));

  aiMatrix4x4 m(rotation.GetMatrix());
  m.a1 *= scaling.x;
  m.b1 *= scaling.x;
  m.c1 *= scaling.x;
  m.a2 *= scaling.y;
  m.b2 *= scaling.y;
  m.c2 *= scaling.y;
  m.a3 *= scaling.z;
  m.b3 *= scaling.z;
  m.c3 *= scaling.z;
  m.a4 = position.x;
  m.b4 = position.y;
  m.c4 = position.z;
  return m;
}

void Animator::updateNodeTree(AnimationNode& node) {
  if (node.channelIndex != -1) {
    if (static_cast<size_t>(node.channelIndex) >= matrices_.size()) {
      return;
    }
    node.localTransform = matrices_[static_cast<size_t>(node.channelIndex)];
  }
  computeGlobalTransform(node);
  for (AnimationNode* child : node.children) {
    updateNodeTree(*child);
  }
}

void Animator::computeGlobalTransform(AnimationNode& node) {
  node.globalTransform = node.localTransform;
  for (const AnimationNode* ancestor = node.parent; ancestor; ancestor = ancestor->parent) {
    node.globalTransform = ancestor->localTransform * node.globalTransform;
  }
}

const std::vector<aiMatrix4x4>& Animator::boneMatrices(const aiNode* node) {
  if (!node || node->mNumMeshes == 0 || !scene_ || node->mMeshes[0] >= scene_->mNumMeshes) {
    return matrices_;
  }
  const aiMesh* mesh = scene_->mMeshes[node->mMeshes[0]];
  for (aiMatrix4x4& matrix : matrices_) {
    matrix = identity_;
  }
  matrices_.resize(mesh->mNumBones, identity_);

  // A singular node transform gives Assimp's all-NaN inverse; that is let through.
  aiMatrix4x4 inverseMesh = globalTransformOf(node);
  inverseMesh.Inverse();
  for (unsigned b = 0; b < mesh->mNumBones; ++b) {
    const aiBone* bone = mesh->mBones[b];
    const aiNode* boneNode = boneNodes_[bone];
    matrices_[b] = inverseMesh * globalTransformOf(boneNode) * bone->mOffsetMatrix;
  }
  return matrices_;
}

const AnimationNode* Animator::nodeFor(const aiNode* node) const {
  const auto found = nodeIndex_.find(node);
  return found == nodeIndex_.end() ? nullptr : nodes_[found->second].get();
}

const aiMatrix4x4& Animator::globalTransformOf(const aiNode* node) const {
  const AnimationNode* mirror = node ? nodeFor(node) : nullptr;
  return mirror ? mirror->globalTransform : identity_;
}

const aiNode* Animator::findNodeNamed(const aiNode* node, const std::string& name) {
  if (name == node->mName.C_Str()) {
    return node;
  }
  for (unsigned i = 0; i < node->mNumChildren; ++i) {
    if (const aiNode* found = findNodeNamed(node->mChildren[i], name)) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace plinkastrovenor::assets
