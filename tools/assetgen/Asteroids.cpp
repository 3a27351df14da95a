// Four rocks of rising size: noise-displaced, cratered spheres, each with a
// rock texture of its own that tiles around the sphere.
#include <cmath>
#include <string>
#include <vector>

#include "Image.h"
#include "Mesh.h"
#include "Models.h"
#include "Noise.h"
#include "ObjWriter.h"

namespace assetgen {

namespace {

// Turns each row of a style table into one rock: a sphere grid displaced by noise and craters,
// plus a tiling texture. The PNG and the OBJ are written under the resources directory, and the
// material names the texture by its path relative to that directory. Mesh and texture both take
// their randomness from the row's seed, so changing a seed changes both.
constexpr float kPi = 3.14159265f;

struct RockStyle {
  const char* name;
  float radius;          // mean radius
  glm::vec3 stretch;     // per-axis squash of the sphere
  float roughness;       // displacement by noise, relative to the radius
  int craters;
  uint32_t seed;
  glm::vec3 light, dark;  // texture colours
};

// The names end up in the output file names, and the radii rise by 0.14 from row to row.
const RockStyle kRocks[] = {
    {"M", 0.56f, {1.0f, 0.86f, 0.94f}, 0.16f, 4, 101u, {0.62f, 0.56f, 0.50f}, {0.25f, 0.22f, 0.20f}},
    {"L", 0.70f, {0.92f, 1.0f, 0.84f}, 0.20f, 6, 202u, {0.66f, 0.50f, 0.40f}, {0.28f, 0.18f, 0.14f}},
    {"XL", 0.84f, {1.0f, 0.80f, 1.0f}, 0.18f, 7, 303u, {0.50f, 0.52f, 0.56f}, {0.17f, 0.18f, 0.21f}},
    {"XXL", 0.98f, {0.95f, 0.90f, 1.0f}, 0.14f, 9, 404u, {0.70f, 0.64f, 0.52f}, {0.30f, 0.26f, 0.20f}},
};

struct Crater {
  // Must have unit length, because its dot product with a direction is read as a cosine.
  glm::vec3 centre;
  float angle;  // angular radius in radians
  float depth;  // relative to the radius
};

float craterProfile(const glm::vec3& direction, const std::vector<Crater>& craters) {
  float offset = 0.0f;
  for (const Crater& crater : craters) {
    // Distance in crater radii: 0 at the centre, 1 on the rim. Rounding can push the dot product
    // just past 1, where acos gives NaN, hence the clamp.
    const float d = std::acos(glm::clamp(glm::dot(direction, crater.centre), -1.0f, 1.0f)) / crater.angle;
    // A parabolic bowl: depth 0.10 gives -0.10 at the centre, -0.075 halfway out and 0 at the rim.
    if (d < 1.0f) offset -= crater.depth * (1.0f - d * d);
    // A raised rim that peaks at d = 1 and fades to both sides; depth 0.10 lifts it by 0.035.
    offset += 0.35f * crater.depth * std::exp(-std::pow((d - 1.0f) / 0.22f, 2.0f));
  }
  return offset;
}

Mesh rock(const RockStyle& style) {
  Random random(style.seed);
  std::vector<Crater> craters;
  // Braces evaluate the three draws from left to right, so the order in which a crater uses up the
  // random sequence is fixed.
  for (int i = 0; i < style.craters; ++i)
    craters.push_back(Crater{random.unitVector(), random.uniform(0.25f, 0.55f), random.uniform(0.05f, 0.11f)});
  const glm::vec3 offset(random.uniform(0.0f, 50.0f), random.uniform(0.0f, 50.0f), random.uniform(0.0f, 50.0f));
  return makeGridSurface(
      36, 20, true,
      [&](float u, float v) {
        const float azimuth = 2.0f * kPi * u;
        // v = 0 is the bottom pole (0, -1, 0) and v = 1 the top one; u runs round the y axis.
        const float polar = kPi * v;
        const glm::vec3 direction(std::sin(polar) * std::cos(azimuth), -std::cos(polar),
                                  -std::sin(polar) * std::sin(azimuth));
        // Noise is sampled at the 3D direction, not at (u, v), so the surface meets itself where u
        // wraps from 1 to 0.
        const float bumps = style.roughness * fractalNoise(direction * 1.7f + offset, 4, style.seed) +
                            0.04f * fractalNoise(direction * 6.0f + offset, 2, style.seed + 9u);
        const float r = style.radius * (1.0f + bumps + craterProfile(direction, craters));
        // The stretch comes last and so squashes bumps and craters along with the sphere.
        return r * direction * style.stretch;
      },
      [](float u, float v) { return glm::vec2(u, v); });
}

Image rockTexture(const RockStyle& style) {
  const int size = 256;
  Image image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Pixel centres span 0 to 8, matching the noise period of 8, so opposite edges join. The
      // crack noise halves both the span and the period to 4.
      const glm::vec2 p((static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 8.0f,
                        (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 8.0f);
      const float mottle = 0.5f + 0.5f * periodicFractalNoise(p, 8, 5, style.seed);
      // Cracks: thin dark lines where a second noise crosses zero.
      const float ridge = std::fabs(periodicFractalNoise(p * 0.5f + glm::vec2(3.0f, 1.0f), 4, 4, style.seed + 5u));
      // On a zero crossing the colour drops to 0.65 of itself; at a ridge of 0.05 the darkening is
      // practically gone.
      const float crack = 1.0f - 0.35f * std::exp(-ridge * ridge * 2500.0f);
      const float speckle = latticeValue(x, y, 1, style.seed) > 0.97f ? 0.12f : 0.0f;
      glm::vec3 colour = glm::mix(style.dark, style.light, mottle) * crack + speckle;
      image.at(x, y) = glm::vec4(glm::clamp(colour, 0.0f, 1.0f), 1.0f);
    }
  }
  return image;
}

}  // namespace

void generateAsteroids(const std::string& resources) {
  for (const RockStyle& style : kRocks) {
    const std::string name = std::string("asteroid_") + style.name;
    const std::string texture = std::string("textures/rock_") + style.name + ".png";
    savePng(resources + "/" + texture, rockTexture(style));
    Material material{name + "_rock", glm::vec3(1.0f), texture, glm::vec3(0.15f), 8.0f};
    writeObj(resources, name, {MeshPart{material, rock(style)}});
  }
}

}  // namespace assetgen
