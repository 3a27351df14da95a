// The model loader's skinned path: bone collection over the node tree and
// skinned mesh extraction, into the parts a skinned model keeps.
#pragma once

#include <memory>
#include <vector>

#include "assets/AnimationInfo.h"
#include "assets/Animator.h"
#include "assets/BoneInfo.h"
#include "assets/SkinnedMesh.h"

struct aiMesh;
struct aiNode;
struct aiScene;

namespace plinkastrovenor::assets {

// What loading a skinned model yields. The animator and meshNode point into
// the imported scene, which has to stay alive as long as they are used.
struct SkinnedParts {
  std::vector<std::unique_ptr<SkinnedMesh>> skinnedMeshes;
  std::vector<AnimationInfo> animations;  // the file's animations, once per extracted mesh
  std::vector<BoneInfo> bones;            // every bone once, first occurrence wins
  std::unique_ptr<Animator> animator;     // the one built for the last extracted mesh
  const aiNode* meshNode = nullptr;       // the last node in walk order that carries a mesh
  Upload upload = Upload::kToGpu;         // whether the meshes go to the GPU
};

// The whole skinned path: prints "Numer of animations: N", collects the bones,
// then walks the node tree (a node's meshes, then its children) and extracts
// every mesh reference. Needs the GL context current.
void loadSkinnedParts(const aiScene* scene, SkinnedParts& parts);

// Appends a BoneInfo for every bone of every mesh under node, walking depth
// first, unless a bone of the same name is already listed.
void collectBones(const aiNode* node, const aiScene* scene, std::vector<BoneInfo>& bones);

// One row per vertex, column b the weight of the mesh's bone b. Bones past
// the last column and weights naming a vertex the mesh does not have are
// left out, with a line on standard output.
std::vector<SkinnedMesh::WeightRow> buildWeightTable(const aiMesh& mesh);

// Builds a new animator for the scene, appends the scene's animations, prints
// the mesh's bone names and appends the uploaded SkinnedMesh.
void extractSkinnedMesh(const aiMesh& mesh, const aiScene* scene, SkinnedParts& parts);

}  // namespace plinkastrovenor::assets
