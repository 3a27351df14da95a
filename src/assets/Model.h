// Everything kept of one model file: its meshes in GPU buffers and the
// textures they draw with, loaded through Assimp.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/AnimationInfo.h"
#include "assets/Animator.h"
#include "assets/BoneInfo.h"
#include "assets/Mesh.h"
#include "assets/SkinnedMesh.h"
#include "render/ImageFile.h"
#include "render/Texture.h"

struct aiMesh;
struct aiNode;
struct aiScene;

namespace Assimp {
class Importer;
}

namespace plinkastrovenor::assets {

class ModelFilesAhead;

class Model {
 public:
  // Imports the file (path relative to the working directory), taken from
  // readAhead when it was queued there, and reports on standard output; an
  // unreadable file, or one without a mesh to draw (or with a mesh without
  // vertices), ends the process with "Couldn't load 3Dfile.", the pause and
  // status 1. animated selects the skinned path (the tongue); every other
  // model is plain. Without an upload the meshes stay on the CPU and no
  // texture is loaded: what a game without a window needs (the ship's hull,
  // the tongue's skeleton).
  Model(const std::string& path, bool animated, ModelFilesAhead* readAhead = nullptr,
        Upload upload = Upload::kToGpu);
  ~Model();
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  // Skinned models keep their imported scene alive here: the animation
  // reads its nodes, bones and channels at every evaluation.
  std::unique_ptr<Assimp::Importer> importer;
  // The skinned parts, declared after the importer so that they go before
  // the scene they point into.
  std::vector<std::unique_ptr<SkinnedMesh>> skinnedMeshes;
  std::vector<AnimationInfo> animations;
  std::vector<BoneInfo> bones;
  std::unique_ptr<Animator> animator;
  const aiNode* meshNode = nullptr;
  // The textures the meshes draw with; the meshes only point at them.
  std::vector<std::unique_ptr<render::Texture>> textures;
  // Plain meshes in extraction order (empty for a skinned model).
  std::vector<std::unique_ptr<Mesh>> meshes;

 private:
  Upload upload_;
  // Texture images decoded ahead, by the path the material gives.
  using DecodedTextures = std::map<std::string, render::Bitmap>;

  // Depth first: a node's meshes in its index order, then its children.
  void walkPlainNodes(const aiNode* node, const aiScene* scene, DecodedTextures& decoded);
  void extractPlainMesh(const aiMesh* mesh, const aiScene* scene, DecodedTextures& decoded);
  // The skinned path: bone collection, skinned mesh extraction and the
  // animator are built on the scene that importer keeps.
  void loadSkinned(const aiScene* scene);
};

}  // namespace plinkastrovenor::assets
