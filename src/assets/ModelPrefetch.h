// Model files read on a helper thread ahead of the Model that needs them:
// the importer spends most of its time on its own buffers (tens of
// megabytes cleared for every file, however small), and a start reads some
// forty files, so reading them while the window opens and the shaders build
// brings the first picture forward.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Assimp {
class Importer;
}

namespace plinkastrovenor::assets {

// Starts importing the files (paths relative to the working directory), in
// this order, one after the other on a helper thread, as Model imports
// them. Files already started are not started again.
void prefetchModelFiles(const std::vector<std::string>& paths);

// The importer that read `path` ahead (its scene, or its error when the
// file could not be read), waiting for it if it is still at work; nullptr
// when the file was not prefetched or has been taken already. Each
// prefetched file is taken once.
std::unique_ptr<Assimp::Importer> takePrefetchedModelFile(const std::string& path);

// Imports one file as Model does, with the game's import steps.
std::unique_ptr<Assimp::Importer> importModelFile(const std::string& path);

}  // namespace plinkastrovenor::assets
