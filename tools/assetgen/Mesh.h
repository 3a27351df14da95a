// Triangle meshes as the generator builds them: positions, normals and
// texture coordinates per vertex, and the shapes the models are made from.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace assetgen {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 0.0f, 1.0f};
  glm::vec2 uv{0.0f};
};

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle

  uint32_t addVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv);
  void addTriangle(uint32_t a, uint32_t b, uint32_t c);
  // Two triangles a-b-c and a-c-d; counter-clockwise seen from the front.
  void addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  void append(const Mesh& other);
  // Moves positions by the matrix and normals by its inverse transpose.
  void transform(const glm::mat4& matrix);
  // Mirrors the mesh in x, keeping triangles facing outwards.
  Mesh mirroredX() const;
};

// Smooth normals from the area-weighted face normals, shared by every vertex
// at the same position, so that texture seams do not show as shading seams.
void computeSmoothNormals(Mesh& mesh);

// A grid surface: columns x rows quads over (u, v) in [0, 1]^2, the point of
// each grid vertex given by the function; normals are computed smooth.
// A surface closed around u repeats its first column's points at u = 1 (the
// texture seam), so that the seam welds exactly.
Mesh makeGridSurface(int columns, int rows, bool closedU,
                     const std::function<glm::vec3(float u, float v)>& point,
                     const std::function<glm::vec2(float u, float v)>& uv);

// A convex solid from eight corners with flat faces. Corners: bottom face
// (y-) 0..3 and top face 4..7, each ring in the same order around; 4 above 0.
// The uv function maps a face's corner to its texture coordinate.
Mesh makeHexahedron(const glm::vec3 (&corners)[8],
                     const std::function<glm::vec2(int face, const glm::vec3& corner)>& uv);

// A flat polygon fan around its centre (a cap), facing along the normal.
Mesh makeCap(const std::vector<glm::vec3>& ring, const glm::vec3& normal, const glm::vec2& uv);

glm::vec3 boundsMin(const Mesh& mesh);
glm::vec3 boundsMax(const Mesh& mesh);

}  // namespace assetgen
