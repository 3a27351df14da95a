// Triangle meshes and the shapes the models are made from.
#include "Mesh.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

namespace assetgen {

// Builds indexed triangle meshes and the basic shapes that larger models can be put together from.
// Vertices are added first, and the indices returned for them are then joined into triangles whose
// corner order decides which way they face. Grid surfaces get their normals afterwards from the
// finished triangles, whereas hexahedra and caps set flat normals as they add vertices. Finished
// meshes can be moved, mirrored, merged or measured.
uint32_t Mesh::addVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
  vertices.push_back(Vertex{position, normal, uv});
  return static_cast<uint32_t>(vertices.size() - 1);
}

void Mesh::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
}

void Mesh::addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  addTriangle(a, b, c);
  // Both triangles share the diagonal from a to c and keep the winding of the quad, so the corners
  // must be passed in order around its edge.
  addTriangle(a, c, d);
}

void Mesh::append(const Mesh& other) {
  // Taken before the insert, because the other mesh's indices count from its own first vertex and
  // must shift by the number already here.
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  for (uint32_t index : other.indices) indices.push_back(base + index);
}

void Mesh::transform(const glm::mat4& matrix) {
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling, where
  // the plain matrix would tilt them. The matrix must therefore be invertible.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
  for (Vertex& vertex : vertices) {
    vertex.position = glm::vec3(matrix * glm::vec4(vertex.position, 1.0f));
    vertex.normal = glm::normalize(normalMatrix * vertex.normal);
  }
}

Mesh Mesh::mirroredX() const {
  Mesh result = *this;
  for (Vertex& vertex : result.vertices) {
    vertex.position.x = -vertex.position.x;
    vertex.normal.x = -vertex.normal.x;
  }
  // Mirroring turns each triangle inside out, so two corners are swapped to make the winding agree
  // with the mirrored normals again.
  for (size_t i = 0; i + 2 < result.indices.size(); i += 3) std::swap(result.indices[i + 1], result.indices[i + 2]);
  return result;
}

// Sums the face normals at each position, then gives every vertex there the same unit normal.
// Vertices that are separate only because their uv differs are thus shaded without a seam.
void computeSmoothNormals(Mesh& mesh) {
  // Vertices are welded by their exact position bits.
  using Key = std::tuple<uint32_t, uint32_t, uint32_t>;
  auto keyOf = [](const glm::vec3& p) {
    uint32_t x, y, z;
    const glm::vec3 q = p + glm::vec3(0.0f);  // turns -0 into +0
    std::memcpy(&x, &q.x, 4);
    std::memcpy(&y, &q.y, 4);
    std::memcpy(&z, &q.z, 4);
    return Key{x, y, z};
  };
  std::map<Key, glm::vec3> sums;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec3& a = mesh.vertices[mesh.indices[i]].position;
    const glm::vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
    const glm::vec3& c = mesh.vertices[mesh.indices[i + 2]].position;
    // Left unnormalised so that larger faces pull the shared normal more strongly.
    const glm::vec3 faceNormal = glm::cross(b - a, c - a);  // length = twice the area
    for (const glm::vec3* p : {&a, &b, &c}) sums[keyOf(*p)] += faceNormal;
  }
  for (Vertex& vertex : mesh.vertices) {
    const glm::vec3 sum = sums[keyOf(vertex.position)];
    const float length = glm::length(sum);
    // The sum is near zero for vertices in no triangle or where faces cancel out; these get an
    // upward normal instead of a division by zero.
    vertex.normal = length > 1e-12f ? sum / length : glm::vec3(0.0f, 1.0f, 0.0f);
  }
}

Mesh makeGridSurface(int columns, int rows, bool closedU,
                     const std::function<glm::vec3(float, float)>& point,
                     const std::function<glm::vec2(float, float)>& uv) {
  Mesh mesh;
  for (int row = 0; row <= rows; ++row) {
    const float v = static_cast<float>(row) / static_cast<float>(rows);
    for (int column = 0; column <= columns; ++column) {
      const float u = static_cast<float>(column) / static_cast<float>(columns);
      // The last column of a closed surface reuses the points of u = 0, so their bits match and
      // the normals weld across the seam. The uv still runs on to 1, which is why the column is
      // not simply shared.
      const float pointU = closedU && column == columns ? 0.0f : u;
      mesh.addVertex(point(pointU, v), glm::vec3(0.0f), uv(u, v));
    }
  }
  const auto stride = static_cast<uint32_t>(columns + 1);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // With 4 columns the stride is 5, so the cell at row 1, column 2 has a = 7, b = 8, c = 13
      // and d = 12.
      const uint32_t a = static_cast<uint32_t>(row) * stride + static_cast<uint32_t>(column);
      const uint32_t b = a + 1;
      const uint32_t c = b + stride;
      const uint32_t d = a + stride;
      // Skip triangles that collapse at a pole.
      auto area = [&](uint32_t i, uint32_t j, uint32_t k) {
        return glm::length(glm::cross(mesh.vertices[j].position - mesh.vertices[i].position,
                                      mesh.vertices[k].position - mesh.vertices[i].position));
      };
      if (area(a, b, c) > 1e-10f) mesh.addTriangle(a, b, c);
      if (area(a, c, d) > 1e-10f) mesh.addTriangle(a, c, d);
    }
  }
  computeSmoothNormals(mesh);
  return mesh;
}

Mesh makeHexahedron(const glm::vec3 (&corners)[8],
                     const std::function<glm::vec2(int, const glm::vec3&)>& uv) {
  // Faces as corner indices, wound so that the right-hand normal points out
  // when the rings run counter-clockwise seen from above.
  static const int kFaces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                   {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  Mesh mesh;
  const glm::vec3 centre = (corners[0] + corners[1] + corners[2] + corners[3] + corners[4] + corners[5] +
                            corners[6] + corners[7]) / 8.0f;
  for (int face = 0; face < 6; ++face) {
    const glm::vec3& a = corners[kFaces[face][0]];
    const glm::vec3& b = corners[kFaces[face][1]];
    const glm::vec3& c = corners[kFaces[face][2]];
    const glm::vec3& d = corners[kFaces[face][3]];
    // The cross product of the diagonals gives one normal for the whole face even if its corners
    // are not quite in a plane.
    glm::vec3 normal = glm::cross(c - a, d - b);
    const glm::vec3 faceCentre = (a + b + c + d) / 4.0f;
    // A normal pointing towards the centre means the corners run the other way round, so both the
    // normal and the winding are reversed and either order of corners works.
    bool flip = glm::dot(normal, faceCentre - centre) < 0.0f;
    if (flip) normal = -normal;
    normal = glm::normalize(normal);
    uint32_t ids[4];
    for (int k = 0; k < 4; ++k) {
      const glm::vec3& p = corners[kFaces[face][k]];
      // Each face gets its own four vertices, 24 in total, which keeps the edges hard and lets uv
      // differ by face.
      ids[k] = mesh.addVertex(p, normal, uv(face, p));
    }
    if (flip) mesh.addQuad(ids[3], ids[2], ids[1], ids[0]);
    else mesh.addQuad(ids[0], ids[1], ids[2], ids[3]);
  }
  return mesh;
}

// Closes a ring with a fan of triangles around its average point, all with the given normal and a
// single uv. The ring must not be empty, and its first point need not be repeated at the end.
Mesh makeCap(const std::vector<glm::vec3>& ring, const glm::vec3& normal, const glm::vec2& uv) {
  Mesh mesh;
  glm::vec3 centre(0.0f);
  for (const glm::vec3& p : ring) centre += p;
  centre /= static_cast<float>(ring.size());
  const uint32_t middle = mesh.addVertex(centre, normal, uv);
  for (const glm::vec3& p : ring) mesh.addVertex(p, normal, uv);
  const auto n = static_cast<uint32_t>(ring.size());
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t a = 1 + i;
    const uint32_t b = 1 + (i + 1) % n;
    const glm::vec3 faceNormal =
        glm::cross(mesh.vertices[a].position - centre, mesh.vertices[b].position - centre);
    if (glm::length(faceNormal) < 1e-12f) continue;
    // Each triangle is turned to face along the given normal, so the ring may run in either
    // direction.
    if (glm::dot(faceNormal, normal) >= 0.0f) mesh.addTriangle(middle, a, b);
    else mesh.addTriangle(middle, b, a);
  }
  return mesh;
}

glm::vec3 boundsMin(const Mesh& mesh) {
  // An empty mesh returns this start value, which leaves its minimum above its maximum.
  glm::vec3 result(1e30f);
  for (const Vertex& v : mesh.vertices) result = glm::min(result, v.position);
  return result;
}

glm::vec3 boundsMax(const Mesh& mesh) {
  glm::vec3 result(-1e30f);
  for (const Vertex& v : mesh.vertices) result = glm::max(result, v.position);
  return result;
}

}  // namespace assetgen
