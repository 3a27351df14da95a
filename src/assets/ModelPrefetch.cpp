// Model files and their textures read ahead of their Model.
#include "assets/ModelPrefetch.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>

#include "assets/ImportFlags.h"

namespace plinkastrovenor::assets {

namespace {

// The diffuse textures of every material, decoded as Texture reads them.
void decodeTextures(const aiScene& scene, ModelFile& file) {
  for (unsigned int m = 0; m < scene.mNumMaterials; ++m) {
    const aiMaterial* material = scene.mMaterials[m];
    const unsigned int count = aiGetMaterialTextureCount(material, aiTextureType_DIFFUSE);
    for (unsigned int t = 0; t < count; ++t) {
      aiString texturePath;
      // The path is set only when the call succeeds, so the duplicate test has to come second. Two
      // materials naming the same image decode it once.
      if (aiGetMaterialTexture(material, aiTextureType_DIFFUSE, t, &texturePath) != AI_SUCCESS ||
          file.textures.count(texturePath.C_Str()) != 0) {
        continue;
      }
      // Resources/ is added only to open the file. The key stays the path as the material gives
      // it, because Model::extractPlainMesh looks the image up by that.
      if (render::Bitmap image = render::loadImage32(std::string("Resources/") + texturePath.C_Str())) {
        file.textures.emplace(texturePath.C_Str(), std::move(image));
      }
    }
  }
}

ModelFile readModelFile(const std::string& path) {
  ModelFile file;
  file.importer = importModelFile(path);
  // After a failed import the scene is null. The importer is returned all the same, since Model
  // reads the error text from it.
  if (const aiScene* scene = file.importer->GetScene()) {
    decodeTextures(*scene, file);
  }
  return file;
}

}  // namespace

// Defaulted here, where Assimp::Importer is a complete type; the header only declares it, and
// destroying the unique_ptr needs the full definition.
ModelFile::ModelFile() = default;
ModelFile::~ModelFile() = default;
ModelFile::ModelFile(ModelFile&&) noexcept = default;
ModelFile& ModelFile::operator=(ModelFile&&) noexcept = default;

std::unique_ptr<Assimp::Importer> importModelFile(const std::string& path) {
  auto importer = std::make_unique<Assimp::Importer>();
  importer->ReadFile(path, kImportFlags);
  return importer;
}

void ModelFilesAhead::queue(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    if (files_.count(path) == 0) {
      // The job captures its own copy of the path, as it may run after the caller's list is gone.
      files_.emplace(path, core::readAhead([path] { return readModelFile(path); }));
    }
  }
}

std::unique_ptr<ModelFile> ModelFilesAhead::take(const std::string& path) {
  const auto entry = files_.find(path);
  if (entry == files_.end()) {
    return nullptr;
  }
  core::Ahead<ModelFile> file = std::move(entry->second);
  files_.erase(entry);
  return std::make_unique<ModelFile>(file.take());
}

}  // namespace plinkastrovenor::assets
