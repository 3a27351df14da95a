// The pumpkin: a ribbed, squat orange body with dimpled poles and a curved
// green stem, one mesh over a texture whose lower part is the skin and whose
// upper strip is the stem.
#include <cmath>

#include "Image.h"
#include "Mesh.h"
#include "Models.h"
#include "Noise.h"
#include "ObjWriter.h"

namespace assetgen {

namespace {

// Builds two models and the textures they use. Body and stem are functions from (u, v) to a point,
// which makeGridSurface samples; a cap closes the stem's top, and all three are appended to one
// mesh. The texture is painted in the same (u, v) layout, so rib count, crease positions and the
// skin and stem bands must stay in step between the shape functions, the painter and the uv
// mappings. The laser is a plain box over the white texture.
constexpr float kPi = 3.14159265f;
constexpr int kRibs = 10;
constexpr float kRadius = 0.8f;
constexpr float kHalfHeight = 0.6f;
constexpr float kSkinTop = 0.74f;  // texture rows above belong to the stem
constexpr float kStemBottom = 0.80f;

// v runs from the bottom pole to the top one. The cosine's absolute value has kRibs zeros per
// turn, the creases, at u = 0.05, 0.15 and so on; there the radius falls to 0.91 of the full one.
glm::vec3 bodyPoint(float u, float v) {
  const float azimuth = 2.0f * kPi * u;
  const float polar = kPi * v;
  // Rounded lobes with sharp creases between them.
  const float lobe = 0.91f + 0.09f * std::sqrt(std::fabs(std::cos(0.5f * kRibs * azimuth)));
  const float sinPolar = std::sin(polar);
  // Pulls the poles in to 0.55 of the half height, y = 0.33 at the top, and leaves the equator
  // practically unchanged.
  const float dimple = 1.0f - 0.45f * std::exp(-std::pow(sinPolar / 0.38f, 2.0f));
  const float ring = kRadius * lobe * sinPolar;
  return {ring * std::cos(azimuth), -kHalfHeight * std::cos(polar) * dimple, -ring * std::sin(azimuth)};
}

// Starts at y = 0.25, below the body's dimple at 0.33, so the joint is hidden inside. The bend
// grows with v squared, so the stem leaves the body upright.
glm::vec3 stemPoint(float u, float v) {
  const float azimuth = 2.0f * kPi * u;
  const float radius = 0.09f - 0.03f * v + 0.012f * std::cos(6.0f * azimuth);
  const float height = 0.25f + 0.42f * v;
  const glm::vec3 axis(0.10f * v * v, height, 0.03f * v * v);
  return axis + glm::vec3(radius * std::cos(azimuth), 0.0f, -radius * std::sin(azimuth));
}

Image pumpkinTexture() {
  const int size = 256;
  Image image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      // Image rows run downwards while v runs upwards.
      const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      const glm::vec2 p(u * 16.0f, v * 16.0f);
      // p spans exactly one period of 16, so the grain matches across the seam at u = 0 and 1.
      const float grain = periodicFractalNoise(p, 16, 3, 77u);
      glm::vec3 colour;
      // The switch lies between the bands in use, skin up to 0.73 and stem from 0.80, so texture
      // filtering does not mix the two colours.
      if (v < 0.77f) {
        // Skin: creases at the ribs, deeper colour towards the poles.
        const float rib = u * static_cast<float>(kRibs) - 0.5f;
        const float crease = std::fabs(rib - std::round(rib));  // 0 at a crease, 0.5 mid-lobe
        const float t = v / kSkinTop;
        const float pole = std::pow(std::fabs(t - 0.5f) * 2.0f, 3.0f);
        colour = glm::vec3(1.0f, 0.50f, 0.06f);
        colour = glm::mix(colour, glm::vec3(0.78f, 0.30f, 0.03f), 0.7f * pole);
        colour *= 0.62f + 0.38f * std::sqrt(std::min(1.0f, crease * 4.0f));
        colour += glm::vec3(0.06f, 0.04f, 0.0f) * grain;
      } else {
        // Stem: fibrous green-brown stripes.
        const float stripes = 0.5f + 0.5f * std::sin(u * 2.0f * kPi * 6.0f);
        colour = glm::mix(glm::vec3(0.20f, 0.30f, 0.08f), glm::vec3(0.36f, 0.46f, 0.14f), stripes);
        colour += glm::vec3(0.05f) * grain;
      }
      image.at(x, y) = glm::vec4(glm::clamp(colour, 0.0f, 1.0f), 1.0f);
    }
  }
  return image;
}

}  // namespace

void generatePumpkin(const std::string& resources) {
  Mesh pumpkin = makeGridSurface(40, 24, true, bodyPoint,
                                 [](float u, float v) { return glm::vec2(u, 0.01f + (kSkinTop - 0.02f) * v); });
  pumpkin.append(makeGridSurface(12, 6, true, stemPoint,
                                 [](float u, float v) { return glm::vec2(u, kStemBottom + 0.17f * v); }));
  std::vector<glm::vec3> top;
  // Uses the same 12 steps as the stem's columns, so the cap meets its rim; u = 1 is left out
  // because it would repeat the first point.
  for (int i = 0; i < 12; ++i) top.push_back(stemPoint(static_cast<float>(i) / 12.0f, 1.0f));
  pumpkin.append(makeCap(top, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec2(0.5f, 0.9f)));
  savePng(resources + "/textures/pumpkin.png", pumpkinTexture());
  Material skin{"pumpkin_skin", glm::vec3(1.0f), "textures/pumpkin.png", glm::vec3(0.35f), 24.0f};
  writeObj(resources, "pumpkin_clean", {MeshPart{skin, pumpkin}});
}

void generateLaser(const std::string& resources) {
  // A bar 0.2 x 0.2 x 0.6 along z, the size of the beam's collision box.
  const glm::vec3 corners[8] = {{-0.1f, -0.1f, -0.3f}, {0.1f, -0.1f, -0.3f}, {0.1f, -0.1f, 0.3f},
                                {-0.1f, -0.1f, 0.3f},  {-0.1f, 0.1f, -0.3f}, {0.1f, 0.1f, -0.3f},
                                {0.1f, 0.1f, 0.3f},    {-0.1f, 0.1f, 0.3f}};
  // Maps x from -0.1..0.1 and z from -0.3..0.3 to 0..1. Height is ignored, which does not show on
  // a uniformly white texture.
  const Mesh bar = makeHexahedron(corners, [](int, const glm::vec3& p) {
    return glm::vec2(p.x * 5.0f + 0.5f, p.z / 0.6f + 0.5f);
  });
  Material glow{"laser_glow", glm::vec3(1.0f, 0.92f, 0.9f), kWhiteTexture, glm::vec3(0.0f), 1.0f};
  writeObj(resources, "laser", {MeshPart{glow, bar}});
}

void generateWhiteTexture(const std::string& resources) {
  savePng(resources + "/" + kWhiteTexture, Image(4, 4, glm::vec4(1.0f)));
}

}  // namespace assetgen
