// Writes meshes as Wavefront OBJ files with their MTL material libraries.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Mesh.h"

namespace assetgen {

struct Material {
  std::string name;
  glm::vec3 diffuse{1.0f};       // Kd: multiplied with the texture by the game's shaders
  std::string texture;           // map_Kd, relative to Resources/
  glm::vec3 specular{0.3f};      // Ks
  float shininess = 32.0f;       // Ns
};

struct MeshPart {
  Material material;
  Mesh mesh;
};

// Writes directory/baseName.obj and directory/baseName.mtl; one object group
// per part, every vertex with position, texture coordinate and normal.
void writeObj(const std::string& directory, const std::string& baseName, const std::vector<MeshPart>& parts);

}  // namespace assetgen
