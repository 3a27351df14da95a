// A small COLLADA 1.4.1 writer for one skinned mesh on a bone hierarchy with
// one matrix-keyed animation: just what the tongue needs.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace assetgen {

struct ColladaBone {
  std::string name;
  int parent;            // index of the parent bone, -1 for the root
  glm::mat4 bindLocal;   // transform relative to the parent in the bind pose
};

struct ColladaInfluence {
  int bone;
  float weight;
};

struct ColladaSkin {
  std::vector<glm::vec3> positions;  // bind pose
  std::vector<glm::vec3> normals;
  std::vector<unsigned> indices;     // triangles
  std::vector<std::vector<ColladaInfluence>> influences;  // per vertex
  glm::vec3 colour{1.0f};
};

struct ColladaAnimation {
  std::string name;
  std::vector<float> times;                  // seconds, rising
  std::vector<std::vector<glm::mat4>> poses;  // per key, one local transform per bone
};

// Writes the document; the mesh node and the bones sit below the scene root.
void writeCollada(const std::string& path, const std::string& meshName, const ColladaSkin& skin,
                  const std::vector<ColladaBone>& bones, const ColladaAnimation& animation);

}  // namespace assetgen
