// Sky faces. The nebula is computed on a coarse grid and interpolated; the
// stars are splatted one by one as small Gaussians in angle.
#include "Sky.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Image.h"
#include "Noise.h"

namespace assetgen {

namespace {

// Face coordinates (sc, tc) in [-1, 1] to a direction, as GL's cube-map
// lookup selects them.
glm::vec3 faceDirection(int face, float sc, float tc) {
  switch (face) {
    case 0: return {1.0f, -tc, -sc};
    case 1: return {-1.0f, -tc, sc};
    case 2: return {sc, 1.0f, tc};
    case 3: return {sc, -1.0f, -tc};
    case 4: return {sc, -tc, 1.0f};
    default: return {-sc, -tc, -1.0f};
  }
}

// The inverse: the face coordinates of a direction on the given face, or
// false when the direction points away from it.
bool faceCoordinates(int face, const glm::vec3& d, float& sc, float& tc) {
  const float major[6] = {d.x, -d.x, d.y, -d.y, d.z, -d.z};
  const float m = major[face];
  if (m <= 0.0f) return false;
  switch (face) {
    case 0: sc = -d.z; tc = -d.y; break;
    case 1: sc = d.z; tc = -d.y; break;
    case 2: sc = d.x; tc = d.z; break;
    case 3: sc = d.x; tc = -d.z; break;
    case 4: sc = d.x; tc = -d.y; break;
    default: sc = -d.x; tc = -d.y; break;
  }
  sc /= m;
  tc /= m;
  return true;
}

// Edge-inclusive texel coordinate: texel 0 at -1, texel size-1 at +1, and
// texel i exactly the negation of texel size-1-i.
float texelCoordinate(int i, int size) {
  return static_cast<float>(2 * i - (size - 1)) / static_cast<float>(size - 1);
}

glm::vec3 nebula(const glm::vec3& direction) {
  // A brighter band along one great circle, broken up by fractal clouds.
  const glm::vec3 bandNormal = glm::normalize(glm::vec3(0.35f, 0.9f, -0.25f));
  const float band = std::exp(-std::pow(glm::dot(direction, bandNormal) / 0.42f, 2.0f));
  const float clouds = 0.5f + 0.5f * fractalNoise(direction * 2.2f + glm::vec3(3.0f), 6, 11u);
  const float hue = 0.5f + 0.5f * fractalNoise(direction * 1.4f + glm::vec3(-7.0f, 2.0f, 5.0f), 3, 23u);
  const float wisps = 0.5f + 0.5f * fractalNoise(direction * 5.0f, 4, 31u);
  float density = std::pow(std::clamp(clouds * (0.35f + 0.9f * band) - 0.18f, 0.0f, 1.0f), 1.6f);
  density *= 0.6f + 0.6f * wisps;
  const glm::vec3 violet(0.42f, 0.12f, 0.55f), blue(0.10f, 0.22f, 0.60f), rose(0.70f, 0.20f, 0.35f);
  const glm::vec3 tint = hue < 0.5f ? glm::mix(blue, violet, hue * 2.0f) : glm::mix(violet, rose, hue * 2.0f - 1.0f);
  const glm::vec3 background(0.006f, 0.008f, 0.022f);
  return background + tint * density * 0.95f;
}

struct Star {
  glm::vec3 direction;
  glm::vec3 colour;
  float sigma;  // angular spread in radians
};

std::vector<Star> makeStars(int size) {
  Random random(4242u);
  std::vector<Star> stars;
  const float texelAngle = 2.0f / static_cast<float>(size - 1);
  for (int i = 0; i < 14000; ++i) {
    Star star;
    star.direction = random.unitVector();
    // Many faint stars, few bright ones.
    const float magnitude = std::pow(random.uniform(), 9.0f);
    const float brightness = 0.10f + 2.6f * magnitude;
    const float temperature = random.uniform();
    const glm::vec3 tint = temperature < 0.2f   ? glm::vec3(1.0f, 0.78f, 0.6f)
                           : temperature < 0.75f ? glm::vec3(1.0f, 0.97f, 0.92f)
                                                 : glm::vec3(0.72f, 0.84f, 1.0f);
    star.colour = tint * brightness;
    star.sigma = texelAngle * (0.55f + 0.9f * magnitude);
    stars.push_back(star);
  }
  return stars;
}

// A dither of half a level, a function of the exact direction so that both
// copies of an edge texel get the same.
float dither(const glm::vec3& d) {
  uint32_t bits[3];
  const glm::vec3 q = d + glm::vec3(0.0f);
  std::memcpy(bits, &q, sizeof bits);
  return (latticeValue(static_cast<int32_t>(bits[0]), static_cast<int32_t>(bits[1]), static_cast<int32_t>(bits[2]), 5u) -
          0.5f) / 255.0f;
}

}  // namespace

glm::vec3 skyTexelDirection(int face, int x, int y, int size) {
  const float sc = texelCoordinate(x, size);
  const float tc = -texelCoordinate(y, size);
  return faceDirection(face, sc, tc);
}

void generateSky(const std::string& resources, int size) {
  const int coarse = 256;
  const std::vector<Star> stars = makeStars(size);
  for (int face = 0; face < 6; ++face) {
    // Nebula on the coarse grid, then interpolated.
    std::vector<glm::vec3> grid(static_cast<size_t>(coarse) * coarse);
    for (int y = 0; y < coarse; ++y)
      for (int x = 0; x < coarse; ++x)
        grid[static_cast<size_t>(y) * coarse + static_cast<size_t>(x)] =
            nebula(glm::normalize(skyTexelDirection(face, x, y, coarse)));
    std::vector<glm::vec3> light(static_cast<size_t>(size) * static_cast<size_t>(size));
    const float scale = static_cast<float>(coarse - 1) / static_cast<float>(size - 1);
    for (int y = 0; y < size; ++y) {
      const float gy = static_cast<float>(y) * scale;
      const int y0 = std::min(static_cast<int>(gy), coarse - 2);
      const float fy = gy - static_cast<float>(y0);
      for (int x = 0; x < size; ++x) {
        const float gx = static_cast<float>(x) * scale;
        const int x0 = std::min(static_cast<int>(gx), coarse - 2);
        const float fx = gx - static_cast<float>(x0);
        auto g = [&](int gxx, int gyy) { return grid[static_cast<size_t>(gyy) * coarse + static_cast<size_t>(gxx)]; };
        light[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
            glm::mix(glm::mix(g(x0, y0), g(x0 + 1, y0), fx), glm::mix(g(x0, y0 + 1), g(x0 + 1, y0 + 1), fx), fy);
      }
    }
    // Stars, each over the texels within three spreads of its centre.
    const float texelsPerUnit = static_cast<float>(size - 1) / 2.0f;
    for (const Star& star : stars) {
      float sc, tc;
      if (!faceCoordinates(face, star.direction, sc, tc)) continue;
      if (glm::dot(star.direction, glm::normalize(faceDirection(face, 0.0f, 0.0f))) < 0.5f) continue;
      const float cx = (sc + 1.0f) * texelsPerUnit;
      const float cy = (1.0f - tc) * texelsPerUnit;
      const float reach = 3.0f * star.sigma;
      const int radius = static_cast<int>(std::ceil(reach * texelsPerUnit * (1.0f + sc * sc + tc * tc))) + 1;
      const int xMin = std::max(0, static_cast<int>(cx) - radius), xMax = std::min(size - 1, static_cast<int>(cx) + radius);
      const int yMin = std::max(0, static_cast<int>(cy) - radius), yMax = std::min(size - 1, static_cast<int>(cy) + radius);
      for (int y = yMin; y <= yMax; ++y) {
        for (int x = xMin; x <= xMax; ++x) {
          const glm::vec3 d = glm::normalize(skyTexelDirection(face, x, y, size));
          const glm::vec3 chord = d - star.direction;
          const float distance2 = glm::dot(chord, chord);
          if (distance2 > reach * reach) continue;
          light[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] +=
              star.colour * std::exp(-distance2 / (2.0f * star.sigma * star.sigma));
        }
      }
    }
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const glm::vec3 d = glm::normalize(skyTexelDirection(face, x, y, size));
        const glm::vec3 c = light[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)];
        // Soft shoulder so bright stars saturate gently.
        const glm::vec3 mapped = c / (glm::vec3(1.0f) + 0.35f * c) + dither(d);
        image.at(x, y) = glm::vec4(mapped, 1.0f);
      }
    }
    // The game reads all six faces at every start; dithered star fields
    // deflate only to 0.3 of their size, and inflating them took twice as
    // long as reading them stored.
    savePng(resources + "/textures/" + kSkyFaceFiles[face], image, false, PngPacking::kStored);
  }
}

}  // namespace assetgen
