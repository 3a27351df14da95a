// Plays the first animation of an imported scene over its node tree and
// yields one skinning matrix per bone of a mesh. Works in Assimp's row-major
// matrices throughout; callers convert for GL.
#pragma once

#include <assimp/matrix4x4.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct aiAnimation;
struct aiBone;
struct aiNode;
struct aiNodeAnim;
struct aiScene;

namespace plinkastrovenor::assets {

// The animator's mirror of one scene node.
struct AnimationNode {
  std::string name;
  AnimationNode* parent = nullptr;
  std::vector<AnimationNode*> children;  // owned by the animator's node list
  aiMatrix4x4 localTransform;
  aiMatrix4x4 globalTransform;
  int32_t channelIndex = -1;  // channel of the current animation driving this node, or -1
};

class Animator {
 public:
  // The scene is read at every evaluation, so it must outlive the animator.
  // A scene without animations gives an animator that keeps the bind pose.
  explicit Animator(const aiScene* scene);
  Animator(const Animator&) = delete;
  Animator& operator=(const Animator&) = delete;

  // Makes the scene's first animation the current one and rebuilds the node
  // tree from the file's transforms; does nothing once that animation is set.
  void setAnimation();

  // Poses the node tree at time (milliseconds) scaled by ticksPerSecond
  // (0 counts as 1), wrapped into the animation's duration.
  void evaluate(double time, double ticksPerSecond);

  // One skinning matrix per bone of the node's first mesh, in the mesh's bone
  // order: inverse(node's global) x bone node's global x bone offset. The list
  // is the animator's own and is overwritten by the next evaluate or
  // boneMatrices; copy it at once.
  const std::vector<aiMatrix4x4>& boneMatrices(const aiNode* node);

  // The mirror of a scene node, or nullptr when the node is not in the tree.
  const AnimationNode* nodeFor(const aiNode* node) const;
  const aiAnimation* currentAnimation() const { return currentAnimation_; }
  int32_t currentIndex() const { return currentIndex_; }
  double lastTime() const { return lastTime_; }
  const std::vector<aiMatrix4x4>& matrices() const { return matrices_; }

 private:
  // Where the key search of one channel stopped last time, per key kind.
  struct KeyCursor {
    uint32_t position = 0;
    uint32_t rotation = 0;
    uint32_t scaling = 0;
  };

  AnimationNode* buildNodeTree(const aiNode* sceneNode, AnimationNode* parent);
  void updateNodeTree(AnimationNode& node);
  aiMatrix4x4 channelTransform(const aiNodeAnim& channel, double t, bool resume,
                               KeyCursor& cursor) const;
  const aiMatrix4x4& globalTransformOf(const aiNode* node) const;
  static const aiNode* findNodeNamed(const aiNode* node, const std::string& name);
  static void computeGlobalTransform(AnimationNode& node);

  std::unordered_map<const aiNode*, size_t> nodeIndex_;
  std::vector<std::unique_ptr<AnimationNode>> nodes_;
  std::unordered_map<const aiBone*, const aiNode*> boneNodes_;
  double lastTime_ = 0.0;
  std::vector<KeyCursor> lastKeys_;
  std::vector<aiMatrix4x4> matrices_;
  const aiMatrix4x4 identity_;
  const aiScene* scene_;
  AnimationNode* root_ = nullptr;
  int32_t currentIndex_ = -1;
  const aiAnimation* currentAnimation_ = nullptr;
};

}  // namespace plinkastrovenor::assets
