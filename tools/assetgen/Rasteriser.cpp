// Half-space triangle rasterisation with perspective-correct attributes.
#include "Rasteriser.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace assetgen {

// Draws shaded triangle meshes into an image with a depth buffer, on the CPU. A camera, set
// directly or fitted by frame, must be in place before draw, which projects each triangle and
// passes it to triangle for filling. drawFlat skips the camera and places a mesh by its own
// matrix. Only lit triangles test and write depth; emissive and flat ones paint over what is
// already there, so they depend on drawing order.
Rasteriser::Rasteriser(int width, int height, const glm::vec3& background)
    : Rasteriser(width, height, glm::vec4(background, 1.0f)) {}

// The starting depth is larger than any projected depth, so the first lit surface at a pixel wins.
Rasteriser::Rasteriser(int width, int height, const glm::vec4& background)
    : image_(width, height, background), depth_(static_cast<size_t>(width) * static_cast<size_t>(height), 1e30f) {}

void Rasteriser::setCamera(const glm::vec3& eye, const glm::vec3& centre, float fieldOfViewDegrees) {
  eye_ = eye;
  const float aspect = static_cast<float>(image_.width) / static_cast<float>(image_.height);
  const float distance = glm::length(centre - eye);
  // The near and far planes scale with the distance, so models of any size fit. The view must not
  // run parallel to the y axis, which serves as up.
  viewProjection_ = glm::perspective(glm::radians(fieldOfViewDegrees), aspect, distance * 0.05f, distance * 4.0f) *
                    glm::lookAt(eye, centre, glm::vec3(0.0f, 1.0f, 0.0f));
}

// Fits a sphere around the centre of the bounding box into the vertical field of view. It needs
// vertices at two or more distinct positions, since a zero radius would put the eye on the centre.
void Rasteriser::frame(const std::vector<ShadedMesh>& meshes, const glm::vec3& viewDirection, float fieldOfViewDegrees) {
  glm::vec3 low(1e30f), high(-1e30f);
  for (const ShadedMesh& mesh : meshes)
    for (const ShadedVertex& v : mesh.vertices) {
      low = glm::min(low, v.position);
      high = glm::max(high, v.position);
    }
  const glm::vec3 centre = (low + high) * 0.5f;
  float radius = 0.0f;
  for (const ShadedMesh& mesh : meshes)
    for (const ShadedVertex& v : mesh.vertices) radius = std::max(radius, glm::length(v.position - centre));
  // Sine rather than tangent, because the sphere touches the edges of the view: radius 1 at 60
  // degrees gives 2.04, including a 2 % margin.
  const float distance = radius / std::sin(glm::radians(fieldOfViewDegrees) / 2.0f) * 1.02f;
  setCamera(centre - glm::normalize(viewDirection) * distance, centre, fieldOfViewDegrees);
}

void Rasteriser::draw(const ShadedMesh& mesh) {
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    glm::vec4 clip[3];
    ShadedVertex v[3];
    bool visible = true;
    for (int k = 0; k < 3; ++k) {
      v[k] = mesh.vertices[mesh.indices[i + static_cast<size_t>(k)]];
      clip[k] = viewProjection_ * glm::vec4(v[k].position, 1.0f);
      // A triangle with a corner at or behind the eye is dropped whole, not clipped; this keeps
      // the later division by w valid.
      if (clip[k].w <= 1e-4f) visible = false;
    }
    if (visible) triangle(clip, v, mesh, !mesh.emissive);
  }
}

void Rasteriser::drawFlat(const ShadedMesh& mesh, const glm::mat4& model, const glm::vec3& colourChange) {
  ShadedMesh tinted = mesh;
  tinted.colour = glm::clamp(mesh.colour + colourChange, 0.0f, 1.0f);
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    glm::vec4 clip[3];
    ShadedVertex v[3];
    for (int k = 0; k < 3; ++k) {
      v[k] = mesh.vertices[mesh.indices[i + static_cast<size_t>(k)]];
      clip[k] = model * glm::vec4(v[k].position, 1.0f);
      // Fixed z and w make the projection a no-op, so the matrix must map straight to -1..1 in x
      // and y.
      clip[k].z = 0.0f;
      clip[k].w = 1.0f;
    }
    triangle(clip, v, tinted, false);
  }
}

void Rasteriser::triangle(const glm::vec4 (&clip)[3], const ShadedVertex (&v)[3], const ShadedMesh& mesh, bool lit) {
  glm::vec3 screen[3];
  float inverseW[3];
  for (int k = 0; k < 3; ++k) {
    inverseW[k] = 1.0f / clip[k].w;
    const glm::vec3 ndc = glm::vec3(clip[k]) * inverseW[k];
    screen[k] = glm::vec3((ndc.x * 0.5f + 0.5f) * static_cast<float>(image_.width),
                          (0.5f - ndc.y * 0.5f) * static_cast<float>(image_.height), ndc.z);
  }
  // Twice the signed area. Dividing the edge functions by it makes the weights positive inside for
  // either winding, so both sides of a triangle are drawn.
  float area = (screen[1].x - screen[0].x) * (screen[2].y - screen[0].y) -
               (screen[2].x - screen[0].x) * (screen[1].y - screen[0].y);
  if (std::fabs(area) < 1e-9f) return;
  // Clamping to the image leaves an empty range for triangles wholly outside: x from -20 to -5
  // gives x0 = 0 and x1 = -5.
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({screen[0].x, screen[1].x, screen[2].x}))));
  const int x1 = std::min(image_.width - 1, static_cast<int>(std::ceil(std::max({screen[0].x, screen[1].x, screen[2].x}))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min({screen[0].y, screen[1].y, screen[2].y}))));
  const int y1 = std::min(image_.height - 1, static_cast<int>(std::ceil(std::max({screen[0].y, screen[1].y, screen[2].y}))));
  const glm::vec3 light = glm::normalize(glm::vec3(-0.45f, 0.75f, 0.5f));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      float b[3];
      for (int k = 0; k < 3; ++k) {
        const glm::vec3& a = screen[(k + 1) % 3];
        const glm::vec3& c = screen[(k + 2) % 3];
        b[k] = ((c.x - a.x) * (py - a.y) - (px - a.x) * (c.y - a.y)) / area;
      }
      if (b[0] < 0.0f || b[1] < 0.0f || b[2] < 0.0f) continue;
      // Depth after the division by w is linear on screen, so the plain weights are right here,
      // unlike for the attributes below.
      const float z = b[0] * screen[0].z + b[1] * screen[1].z + b[2] * screen[2].z;
      float& stored = depth_[static_cast<size_t>(y) * static_cast<size_t>(image_.width) + static_cast<size_t>(x)];
      if (lit && z >= stored) continue;
      if (lit) stored = z;
      // Perspective-correct weights.
      float w[3], sum = 0.0f;
      // Corners nearer the eye count for more: halfway between corners with w = 1 and w = 3 the
      // weights are 0.75 and 0.25.
      for (int k = 0; k < 3; ++k) sum += w[k] = b[k] * inverseW[k];
      for (float& weight : w) weight /= sum;
      const glm::vec2 uv = w[0] * v[0].uv + w[1] * v[1].uv + w[2] * v[2].uv;
      glm::vec3 albedo = mesh.colour;
      // Subtracting the floor repeats the texture outside 0..1, so -0.25 reads as 0.75.
      if (mesh.texture != nullptr) albedo *= glm::vec3(mesh.texture->sample(uv.x - std::floor(uv.x), 1.0f - (uv.y - std::floor(uv.y))));
      glm::vec3 colour = albedo;
      if (lit) {
        glm::vec3 n = glm::normalize(w[0] * v[0].normal + w[1] * v[1].normal + w[2] * v[2].normal);
        const glm::vec3 p = w[0] * v[0].position + w[1] * v[1].position + w[2] * v[2].position;
        const glm::vec3 toEye = glm::normalize(eye_ - p);
        if (glm::dot(n, toEye) < 0.0f) n = -n;  // back faces seen from inside
        const float diffuse = std::max(0.0f, glm::dot(n, light));
        const float specular = std::pow(std::max(0.0f, glm::dot(glm::reflect(-light, n), toEye)), 24.0f);
        const float rim = std::pow(1.0f - std::max(0.0f, glm::dot(n, toEye)), 3.0f);
        // Highlight and rim are added as white, independent of the albedo; the sum can exceed 1,
        // hence the clamp below.
        colour = albedo * (0.22f + 0.85f * diffuse) + glm::vec3(0.25f * specular + 0.12f * rim);
      }
      image_.at(x, y) = glm::vec4(glm::clamp(colour, 0.0f, 1.0f), 1.0f);
    }
  }
}

}  // namespace assetgen
