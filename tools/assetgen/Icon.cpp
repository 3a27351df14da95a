// The ship is rasterised at a multiple of the icon size and averaged down
// with premultiplied alpha, so its edges stay clean over any panel colour.
#include "Icon.h"

#include <algorithm>
#include <cmath>

#include "Image.h"
#include "Rasteriser.h"
#include "ShadedModel.h"

namespace assetgen {

namespace {

constexpr int kSupersampling = 4;
// Three-quarter view from the front, above and to the left: nose, cockpit
// and one wing all show.
const glm::vec3 kViewDirection(0.65f, -0.45f, 0.6f);
const glm::vec3 kSkyCentre(0.10f, 0.16f, 0.34f);
const glm::vec3 kSkyEdge(0.02f, 0.03f, 0.09f);
constexpr float kDiscRadius = 0.47f;  // of the icon's side
constexpr float kShipScale = 0.86f;   // of the icon's side

// The round backdrop in premultiplied RGBA, with a one-pixel soft rim.
glm::vec4 skyDisc(float x, float y, int size) {
  const float side = static_cast<float>(size);
  const float distance = std::hypot(x - side / 2.0f, y - side / 2.0f) / side;
  const float coverage = std::clamp((kDiscRadius - distance) * side + 0.5f, 0.0f, 1.0f);
  const glm::vec3 colour = glm::mix(kSkyCentre, kSkyEdge, std::min(distance / kDiscRadius, 1.0f));
  return glm::vec4(colour * coverage, coverage);
}

// A few fixed stars, so the patch reads as sky even at small sizes.
void addStars(Image& sky) {
  const glm::vec2 stars[] = {{0.27f, 0.22f}, {0.70f, 0.18f}, {0.18f, 0.62f}, {0.82f, 0.58f}, {0.40f, 0.84f}};
  for (const glm::vec2& star : stars) {
    const int x = static_cast<int>(star.x * static_cast<float>(sky.width));
    const int y = static_cast<int>(star.y * static_cast<float>(sky.height));
    glm::vec4& pixel = sky.at(x, y);
    pixel = glm::vec4(glm::vec3(0.9f) * pixel.a, pixel.a);
  }
}

// The ship alone on a transparent square, at size x size.
Image renderShip(const std::string& resources, int size) {
  Textures textures(resources);
  const std::vector<ShadedMesh> meshes = loadModel(resources, "spaceship.obj", textures);
  const int large = size * kSupersampling;
  Rasteriser rasteriser(large, large, glm::vec4(0.0f));
  rasteriser.frame(meshes, kViewDirection, 30.0f);
  for (const ShadedMesh& mesh : meshes) rasteriser.draw(mesh);
  const Image& picture = rasteriser.image();

  // Box filter over premultiplied colour, then scaled into the ship's share
  // of the icon around its centre.
  Image ship(size, size, glm::vec4(0.0f));
  const float margin = (1.0f - kShipScale) * 0.5f * static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f - margin) / (kShipScale * static_cast<float>(size));
      const float v = (static_cast<float>(y) + 0.5f - margin) / (kShipScale * static_cast<float>(size));
      if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) continue;
      glm::vec4 sum(0.0f);
      const int x0 = static_cast<int>(u * static_cast<float>(large));
      const int y0 = static_cast<int>(v * static_cast<float>(large));
      const int reach = std::max(1, static_cast<int>(std::ceil(static_cast<float>(kSupersampling) / kShipScale)));
      int count = 0;
      for (int dy = 0; dy < reach; ++dy)
        for (int dx = 0; dx < reach; ++dx) {
          const int sx = std::min(x0 + dx, large - 1), sy = std::min(y0 + dy, large - 1);
          const glm::vec4 p = picture.at(sx, sy);
          sum += glm::vec4(glm::vec3(p) * p.a, p.a);
          ++count;
        }
      ship.at(x, y) = sum / static_cast<float>(count);
    }
  return ship;
}

}  // namespace

void renderIcon(const std::string& resources, int size, const std::string& outputPng) {
  Image icon(size, size, glm::vec4(0.0f));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) icon.at(x, y) = skyDisc(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, size);
  addStars(icon);

  // "Over" in premultiplied form, then back to straight alpha for the PNG.
  const Image ship = renderShip(resources, size);
  for (size_t i = 0; i < icon.pixels.size(); ++i) {
    const glm::vec4 front = ship.pixels[i];
    glm::vec4& pixel = icon.pixels[i];
    pixel = front + pixel * (1.0f - front.a);
    if (pixel.a > 0.0f) pixel = glm::vec4(glm::vec3(pixel) / pixel.a, pixel.a);
  }
  savePng(outputPng, icon, true);
}

}  // namespace assetgen
