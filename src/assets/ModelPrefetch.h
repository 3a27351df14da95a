// Model files read on the read-ahead thread before the Model that needs
// them: the importer spends most of its time on its own buffers (tens of
// megabytes cleared for every file, however small), and a start reads some
// forty files, so reading them while the window opens and the shaders build
// brings the first picture forward.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ReadAhead.h"
#include "render/ImageFile.h"

namespace Assimp {
class Importer;
}

namespace plinkastrovenor::assets {

// One model file as read ahead: its importer (with the scene, or the error
// when the file could not be read) and the diffuse textures its materials
// name, decoded, by their path as the material gives it (below Resources/).
// A texture that could not be decoded is left out; its Texture reports it.
struct ModelFile {
  ModelFile();
  ~ModelFile();
  ModelFile(ModelFile&&) noexcept;
  ModelFile& operator=(ModelFile&&) noexcept;

  std::unique_ptr<Assimp::Importer> importer;
  std::map<std::string, render::Bitmap> textures;
};

// The model files queued on the read-ahead thread for the Models made
// later. Start-up owns one, queues what it will load and hands it to each
// Model it makes. Used by one thread, the one that makes the models; the
// reading itself shares nothing with it but each file's result.
class ModelFilesAhead {
 public:
  // Queues the files (paths relative to the working directory), in this
  // order, on the read-ahead thread, as Model reads them. Files already
  // queued are not queued again.
  void queue(const std::vector<std::string>& paths);

  // The file read ahead for `path`, waiting for it if it is being read, or
  // read here if its turn has not come yet; nullptr when it was not queued
  // or has been taken already. Each queued file is taken once.
  std::unique_ptr<ModelFile> take(const std::string& path);

 private:
  std::map<std::string, core::Ahead<ModelFile>> files_;
};

// Imports one file as Model does, with the game's import steps.
std::unique_ptr<Assimp::Importer> importModelFile(const std::string& path);

}  // namespace plinkastrovenor::assets
