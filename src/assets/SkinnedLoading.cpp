// Bone collection and skinned mesh extraction from an imported scene.
#include "assets/SkinnedLoading.h"

#include <assimp/scene.h>

#include <algorithm>
#include <iostream>
#include <string>

#include "assets/MatrixConversion.h"

namespace plinkastrovenor::assets {

namespace {

// The node's meshes that exist in the scene, in the node's order.
template <typename Visit>
void forEachMeshOf(const aiNode* node, const aiScene* scene, Visit visit) {
  for (unsigned i = 0; i < node->mNumMeshes; ++i) {
    // A mesh index beyond the scene's list is skipped, so both walks below can use the mesh
    // without checking it.
    if (node->mMeshes[i] < scene->mNumMeshes) {
      visit(*scene->mMeshes[node->mMeshes[i]]);
    }
  }
}

void extractNode(const aiNode* node, const aiScene* scene, SkinnedParts& parts) {
  forEachMeshOf(node, scene, [&](const aiMesh& mesh) {
    extractSkinnedMesh(mesh, scene, parts);
    parts.meshNode = node;
  });
  for (unsigned i = 0; i < node->mNumChildren; ++i) {
    extractNode(node->mChildren[i], scene, parts);
  }
}

}  // namespace

void loadSkinnedParts(const aiScene* scene, SkinnedParts& parts) {
  std::cout << "Numer of animations: " << scene->mNumAnimations << std::endl;
  if (!scene->mRootNode) {
    return;
  }
  // The bone list is gathered over the whole tree in a pass of its own. Extraction does not read
  // it; the weight tables number their columns by each mesh's own bone order.
  collectBones(scene->mRootNode, scene, parts.bones);
  extractNode(scene->mRootNode, scene, parts);
}

void collectBones(const aiNode* node, const aiScene* scene, std::vector<BoneInfo>& bones) {
  forEachMeshOf(node, scene, [&](const aiMesh& mesh) {
    for (unsigned b = 0; b < mesh.mNumBones; ++b) {
      const aiBone* bone = mesh.mBones[b];
      const std::string name = bone->mName.C_Str();
      // Bones are matched by name alone, so the position in this list can differ from the weight
      // column. If one mesh has bones A and B and the next only B, B is entry 1 here but column 0
      // in the second mesh's table.
      const bool listed = std::any_of(bones.begin(), bones.end(),
                                      [&](const BoneInfo& info) { return info.name == name; });
      if (!listed) {
        bones.push_back({name, rowOrderIntoGlm(bone->mOffsetMatrix)});
      }
    }
  });
  for (unsigned i = 0; i < node->mNumChildren; ++i) {
    collectBones(node->mChildren[i], scene, bones);
  }
}

std::vector<SkinnedMesh::WeightRow> buildWeightTable(const aiMesh& mesh) {
  // Every row starts at zero, so a vertex that a bone does not name keeps weight 0 in that bone's
  // column.
  std::vector<SkinnedMesh::WeightRow> table(mesh.mNumVertices, SkinnedMesh::WeightRow{});
  unsigned strayWeights = 0;
  for (unsigned b = 0; b < mesh.mNumBones; ++b) {
    const aiBone* bone = mesh.mBones[b];
    if (b >= SkinnedMesh::kMaxBones) {
      std::cout << "Skinned mesh " << mesh.mName.C_Str() << ": bone " << bone->mName.C_Str()
                << " is bone " << b << " but only " << SkinnedMesh::kMaxBones
                << " bones carry weights; its weights are ignored" << std::endl;
      // Going on instead of stopping gives each surplus bone its own line of output.
      continue;
    }
    for (unsigned w = 0; w < bone->mNumWeights; ++w) {
      const aiVertexWeight& weight = bone->mWeights[w];
      if (weight.mVertexId >= mesh.mNumVertices) {
        // Stray weights are only counted here and reported in one line per mesh, as a damaged file
        // could hold thousands.
        ++strayWeights;
        continue;
      }
      // Weights are stored as the file gives them, without scaling a row to sum to 1. If a bone
      // names the same vertex twice, the later weight replaces the earlier one.
      table[weight.mVertexId][b] = weight.mWeight;
    }
  }
  if (strayWeights > 0) {
    std::cout << "Skinned mesh " << mesh.mName.C_Str() << ": " << strayWeights
              << " bone weights name vertices the mesh does not have; they are ignored"
              << std::endl;
  }
  return table;
}

void extractSkinnedMesh(const aiMesh& mesh, const aiScene* scene, SkinnedParts& parts) {
  // This runs for each mesh reference: the animator is replaced, while the animations are appended
  // again. With 3 animations and 2 meshes the list ends with 6 entries, and entries 3 to 5 repeat
  // 0 to 2.
  parts.animator = std::make_unique<Animator>(scene);
  for (unsigned a = 0; a < scene->mNumAnimations; ++a) {
    const aiAnimation* animation = scene->mAnimations[a];
    parts.animations.push_back({static_cast<float>(animation->mDuration),
                                static_cast<float>(animation->mTicksPerSecond)});
  }

  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  positions.reserve(mesh.mNumVertices);
  normals.reserve(mesh.mNumVertices);
  for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
    const aiVector3D& p = mesh.mVertices[v];
    positions.emplace_back(p.x, p.y, p.z);
    // Nothing asks the importer to generate normals, so a file may have none.
    const aiVector3D n = mesh.mNormals ? mesh.mNormals[v] : aiVector3D(0.0f, 0.0f, 0.0f);
    normals.emplace_back(n.x, n.y, n.z);
  }

  std::vector<uint32_t> indices;
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    const aiFace& face = mesh.mFaces[f];
    // Faces are joined without their sizes: (0,1,2) and (2,1,3) become 0,1,2,2,1,3, which
    // SkinnedMesh::draw reads in threes.
    indices.insert(indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
  }

  for (unsigned b = 0; b < mesh.mNumBones; ++b) {
    std::cout << mesh.mBones[b]->mName.C_Str() << ", ";
  }
  std::cout << std::endl;

  // The weight table is built from the imported mesh and not from the lists being moved, so the
  // order in which the arguments are evaluated does not matter.
  parts.skinnedMeshes.push_back(std::make_unique<SkinnedMesh>(
      std::move(indices), std::move(positions), std::move(normals), buildWeightTable(mesh), parts.upload));
}

}  // namespace plinkastrovenor::assets
