// Small COLLADA documents written by tests: a node tree, skinned meshes with
// their joints and weights, and matrix keyframe tracks, so every value a test
// checks is known by hand.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace plinktest {

// 16 values in COLLADA's (and Assimp's) row order: translation in elements 3, 7, 11.
using RowMatrix = std::array<float, 16>;

RowMatrix identityMatrix();
RowMatrix translationMatrix(float x, float y, float z);
RowMatrix scaleMatrix(float x, float y, float z);
// Rotation by angleDegrees about the z axis, then the translation.
RowMatrix rotationZMatrix(float angleDegrees, float x = 0, float y = 0, float z = 0);

struct ColladaNode {
  std::string id;
  std::string parent;  // empty: a top-level node of the visual scene
  RowMatrix transform = identityMatrix();
  std::string skin;  // id of a ColladaSkin this node instantiates, or empty
};

struct ColladaInfluence {
  int joint;
  float weight;
};

struct ColladaSkin {
  std::string id;
  std::vector<float> positions;  // x, y, z per vertex
  std::vector<unsigned> triangles;
  bool withNormals = true;       // every normal is (0, 0, 1)
  std::vector<std::string> joints;         // node ids
  std::vector<RowMatrix> inverseBinds;     // one per joint
  std::vector<std::vector<ColladaInfluence>> influences;  // one list per vertex
};

struct ColladaTrack {
  std::string node;
  std::vector<float> times;  // seconds
  std::vector<RowMatrix> matrices;
};

struct ColladaDocument {
  std::vector<ColladaNode> nodes;
  std::vector<ColladaSkin> skins;
  std::vector<ColladaTrack> tracks;

  std::string text() const;
};

// A directory under the system's temporary directory, removed with its
// contents when the object goes.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& path() const { return path_; }
  // Writes text into a file of that name here and returns its full path.
  std::string write(const std::string& name, const std::string& text) const;

 private:
  std::string path_;
};

}  // namespace plinktest
