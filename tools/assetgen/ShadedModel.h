// Models of a written Resources/ tree read back as the game's loader sees
// them, ready for the software rasteriser: the contact sheet and the icons
// draw from these.
#pragma once

#include <assimp/Importer.hpp>
#include <assimp/matrix4x4.h>
#include <assimp/scene.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Image.h"
#include "Rasteriser.h"

namespace assetgen {

// Texture images by path below the resources directory, each loaded once;
// a texture that does not load ends the program.
class Textures {
 public:
  explicit Textures(std::string resources) : resources_(std::move(resources)) {}
  const Image* get(const std::string& path);

 private:
  std::string resources_;
  std::map<std::string, std::unique_ptr<Image>> cache_;
};

glm::mat4 toGlm(const aiMatrix4x4& m);

// Imports with the game's post-processing flags; ends the program when the
// file does not import.
const aiScene* importScene(Assimp::Importer& importer, const std::string& path);

// The meshes of a plain model, as the game's loader sees them: Kd times the
// first diffuse texture, placed by transform.
std::vector<ShadedMesh> loadModel(const std::string& resources, const std::string& file, Textures& textures,
                                  const glm::mat4& transform = glm::mat4(1.0f));

}  // namespace assetgen
