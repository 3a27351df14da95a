// A tiny z-buffered software rasteriser for the contact sheet: textured,
// lit triangles into an Image.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "Image.h"

namespace assetgen {

struct ShadedVertex {
  glm::vec3 position;  // world space
  glm::vec3 normal;
  glm::vec2 uv;
};

struct ShadedMesh {
  std::vector<ShadedVertex> vertices;
  std::vector<unsigned> indices;
  glm::vec3 colour{1.0f};          // multiplied with the texture
  const Image* texture = nullptr;  // none: plain colour
  bool emissive = false;           // drawn unlit
};

class Rasteriser {
 public:
  Rasteriser(int width, int height, const glm::vec3& background);
  // A background with its own alpha: 0 leaves the picture transparent
  // wherever nothing is drawn (drawn pixels are opaque).
  Rasteriser(int width, int height, const glm::vec4& background);

  // Perspective camera looking from eye to centre.
  void setCamera(const glm::vec3& eye, const glm::vec3& centre, float fieldOfViewDegrees);
  // Frames the bounding sphere, looking along the direction towards it.
  void frame(const std::vector<ShadedMesh>& meshes, const glm::vec3& viewDirection, float fieldOfViewDegrees);
  // Draws directly in normalised device coordinates (x, y in [-1, 1]),
  // unlit and without depth test, as a HUD is drawn.
  void drawFlat(const ShadedMesh& mesh, const glm::mat4& model, const glm::vec3& colourChange);
  void draw(const ShadedMesh& mesh);

  const Image& image() const { return image_; }

 private:
  void triangle(const glm::vec4 (&clip)[3], const ShadedVertex (&v)[3], const ShadedMesh& mesh, bool lit);

  Image image_;
  std::vector<float> depth_;
  glm::mat4 viewProjection_{1.0f};
  glm::vec3 eye_{0.0f, 0.0f, 5.0f};
};

}  // namespace assetgen
