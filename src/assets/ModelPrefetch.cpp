// Model files and their textures read ahead of their Model.
#include "assets/ModelPrefetch.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>

#include <mutex>

#include "assets/ImportFlags.h"
#include "core/ReadAhead.h"

namespace plinkastrovenor::assets {

namespace {

// The files queued and not yet taken. Each shares its state with the
// queued work, so the work never reaches into this map. Process-wide like
// the read-ahead thread: a cache of file reads by path, filled at start and
// emptied as the models are made, with no game state in it.
struct QueuedFiles {
  std::mutex mutex;
  std::map<std::string, core::Ahead<ModelFile>> files;
};

QueuedFiles& queuedFiles() {
  static QueuedFiles instance;
  return instance;
}

// The diffuse textures of every material, decoded as Texture reads them.
void decodeTextures(const aiScene& scene, ModelFile& file) {
  for (unsigned int m = 0; m < scene.mNumMaterials; ++m) {
    const aiMaterial* material = scene.mMaterials[m];
    const unsigned int count = aiGetMaterialTextureCount(material, aiTextureType_DIFFUSE);
    for (unsigned int t = 0; t < count; ++t) {
      aiString texturePath;
      if (aiGetMaterialTexture(material, aiTextureType_DIFFUSE, t, &texturePath) != AI_SUCCESS ||
          file.textures.count(texturePath.C_Str()) != 0) {
        continue;
      }
      if (render::Bitmap image = render::loadImage32(std::string("Resources/") + texturePath.C_Str())) {
        file.textures.emplace(texturePath.C_Str(), std::move(image));
      }
    }
  }
}

ModelFile readModelFile(const std::string& path) {
  ModelFile file;
  file.importer = importModelFile(path);
  if (const aiScene* scene = file.importer->GetScene()) {
    decodeTextures(*scene, file);
  }
  return file;
}

}  // namespace

ModelFile::ModelFile() = default;
ModelFile::~ModelFile() = default;
ModelFile::ModelFile(ModelFile&&) noexcept = default;
ModelFile& ModelFile::operator=(ModelFile&&) noexcept = default;

std::unique_ptr<Assimp::Importer> importModelFile(const std::string& path) {
  auto importer = std::make_unique<Assimp::Importer>();
  importer->ReadFile(path, kImportFlags);
  return importer;
}

void prefetchModelFiles(const std::vector<std::string>& paths) {
  QueuedFiles& queued = queuedFiles();
  const std::lock_guard<std::mutex> lock(queued.mutex);
  for (const std::string& path : paths) {
    if (queued.files.count(path) == 0) {
      queued.files.emplace(path, core::readAhead([path] { return readModelFile(path); }));
    }
  }
}

std::unique_ptr<ModelFile> takePrefetchedModelFile(const std::string& path) {
  core::Ahead<ModelFile> file;
  {
    QueuedFiles& queued = queuedFiles();
    const std::lock_guard<std::mutex> lock(queued.mutex);
    const auto entry = queued.files.find(path);
    if (entry == queued.files.end()) {
      return nullptr;
    }
    file = std::move(entry->second);
    queued.files.erase(entry);
  }
  return std::make_unique<ModelFile>(file.take());
}

}  // namespace plinkastrovenor::assets
