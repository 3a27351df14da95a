// Model import through Assimp and extraction of plain meshes.
#include "assets/Model.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>

#include <iostream>

#include "assets/ImportFlags.h"
#include "assets/ModelPrefetch.h"
#include "assets/SkinnedLoading.h"
#include "core/ConsolePause.h"
#include "core/FileProblem.h"

namespace plinkastrovenor::assets {

namespace {

// Whether the node walk reaches at least one mesh and every mesh it reaches
// has vertices. The importer accepts files it read nothing from (an OBJ cut
// before its faces, random bytes, a directory) as scenes without meshes; such
// a model would be invisible, and an empty spaceship hull crashes the
// collision detection.
bool reachesOnlyMeshesWithVertices(const aiNode* node, const aiScene* scene, unsigned int& reached) {
  for (unsigned int i = 0; i < node->mNumMeshes; ++i) {
    const unsigned int meshIndex = node->mMeshes[i];
    if (meshIndex >= scene->mNumMeshes) {
      continue;
    }
    if (scene->mMeshes[meshIndex]->mNumVertices == 0) {
      return false;
    }
    ++reached;
  }
  for (unsigned int i = 0; i < node->mNumChildren; ++i) {
    if (!reachesOnlyMeshesWithVertices(node->mChildren[i], scene, reached)) {
      return false;
    }
  }
  return true;
}

bool hasDrawableMeshes(const aiScene* scene) {
  unsigned int reached = 0;
  return scene->mRootNode && reachesOnlyMeshesWithVertices(scene->mRootNode, scene, reached) &&
         reached > 0;
}

}  // namespace

Model::Model(const std::string& path, bool animated, ModelFilesAhead* readAhead, Upload upload)
    : upload_(upload) {
  std::cout << path << std::endl;
  std::unique_ptr<ModelFile> file = readAhead ? readAhead->take(path) : nullptr;
  if (!file) {
    file = std::make_unique<ModelFile>();
    file->importer = importModelFile(path);
  }
  std::unique_ptr<Assimp::Importer> fileImporter = std::move(file->importer);
  const aiScene* scene = fileImporter->GetScene();
  // Every model is drawn, so one that yields nothing to draw is as
  // unreadable as a file that cannot be opened.
  if (!scene || !hasDrawableMeshes(scene)) {
    const std::string importerReason = fileImporter->GetErrorString();
    std::cerr << "[Model] Couldn't load " << path << ": "
              << core::whyUnreadable(path, scene ? "it holds no mesh to draw"
                                                 : importerReason.empty() ? "not a model the importer can read"
                                                                          : importerReason)
              << std::endl;
    core::fatalFileExit(std::cout, "Couldn't load 3Dfile.");
  }

  if (animated) {
    importer = std::move(fileImporter);
    loadSkinned(scene);
  } else {
    walkPlainNodes(scene->mRootNode, scene, file->textures);
  }

  std::cout << "Number of meshes in modelloader for " << path << ": " << meshes.size()
            << ". scene->mNumMeshes is: " << scene->mNumMeshes << std::endl;
}

Model::~Model() = default;

void Model::loadSkinned(const aiScene* scene) {
  SkinnedParts parts;
  parts.upload = upload_;
  loadSkinnedParts(scene, parts);
  skinnedMeshes = std::move(parts.skinnedMeshes);
  animations = std::move(parts.animations);
  bones = std::move(parts.bones);
  animator = std::move(parts.animator);
  meshNode = parts.meshNode;
}

void Model::walkPlainNodes(const aiNode* node, const aiScene* scene, DecodedTextures& decoded) {
  for (unsigned int i = 0; i < node->mNumMeshes; ++i) {
    const unsigned int meshIndex = node->mMeshes[i];
    if (meshIndex < scene->mNumMeshes) {
      extractPlainMesh(scene->mMeshes[meshIndex], scene, decoded);
    }
  }
  for (unsigned int i = 0; i < node->mNumChildren; ++i) {
    walkPlainNodes(node->mChildren[i], scene, decoded);
  }
}

void Model::extractPlainMesh(const aiMesh* mesh, const aiScene* scene, DecodedTextures& decoded) {
  const aiMaterial* material =
      mesh->mMaterialIndex < scene->mNumMaterials ? scene->mMaterials[mesh->mMaterialIndex]
                                                  : nullptr;
  aiColor4D diffuse(0.0f, 0.0f, 0.0f, 0.0f);
  if (material) {
    aiGetMaterialColor(material, AI_MATKEY_COLOR_DIFFUSE, &diffuse);
  }

  const unsigned int vertexCount = mesh->mNumVertices;
  const bool hasColors = mesh->HasVertexColors(0);
  const bool hasTexCoords = mesh->HasTextureCoords(0) && vertexCount > 0;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec3> colors;
  std::vector<glm::vec2> texCoords;
  positions.reserve(vertexCount);
  normals.reserve(vertexCount);
  colors.reserve(vertexCount);
  texCoords.reserve(vertexCount);
  for (unsigned int v = 0; v < vertexCount; ++v) {
    const aiVector3D& p = mesh->mVertices[v];
    positions.emplace_back(p.x, p.y, p.z);
    // A file without normals gets a fixed one rather than a read past the
    // end of a missing array; such meshes are drawn flat.
    if (mesh->HasNormals()) {
      const aiVector3D& n = mesh->mNormals[v];
      normals.emplace_back(n.x, n.y, n.z);
    } else {
      normals.emplace_back(0.0f, 0.0f, 1.0f);
    }
    if (hasColors) {
      const aiColor4D& c = mesh->mColors[0][v];
      colors.emplace_back(c.r, c.g, c.b);
    } else {
      colors.emplace_back(diffuse.r, diffuse.g, diffuse.b);
    }
    if (hasTexCoords) {
      const aiVector3D& t = mesh->mTextureCoords[0][v];
      texCoords.emplace_back(t.x, t.y);
    } else {
      texCoords.emplace_back(0.0f, 0.0f);
    }
  }

  std::vector<uint32_t> indices;
  for (unsigned int f = 0; f < mesh->mNumFaces; ++f) {
    const aiFace& face = mesh->mFaces[f];
    indices.insert(indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
  }

  std::vector<render::Texture*> meshTextures;
  if (material && upload_ == Upload::kToGpu) {
    const unsigned int diffuseCount = aiGetMaterialTextureCount(material, aiTextureType_DIFFUSE);
    for (unsigned int t = 0; t < diffuseCount; ++t) {
      aiString texturePath;
      if (aiGetMaterialTexture(material, aiTextureType_DIFFUSE, t, &texturePath) != AI_SUCCESS) {
        continue;
      }
      // An image decoded ahead is used once; a second use reads its own.
      render::Bitmap image;
      if (const auto ahead = decoded.find(texturePath.C_Str()); ahead != decoded.end()) {
        image = std::move(ahead->second);
        decoded.erase(ahead);
      }
      textures.push_back(std::make_unique<render::Texture>(texturePath.C_Str(), std::move(image)));
      render::Texture* texture = textures.back().get();
      std::cout << "load texture " << texture->handle() << std::endl;
      meshTextures.push_back(texture);
    }
  }

  meshes.push_back(std::make_unique<Mesh>(std::move(indices), std::move(positions),
                                          std::move(normals), std::move(colors),
                                          std::move(texCoords), std::move(meshTextures), upload_));
}

}  // namespace plinkastrovenor::assets
