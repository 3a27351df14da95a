// Seeded generator and value noise.
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Supplies repeatable random numbers and smooth noise from plain integer arithmetic. Random steps
// a 64-bit state by a fixed odd constant and scrambles a copy of it, so the sequence depends only
// on the seed and the number of draws so far. The noise functions hold no state: they hash the
// lattice points around a position and blend the results, and the fractal variants sum several
// such layers.
uint64_t Random::next() {
  state_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 24 bits, as many as a float holds exactly, so rounding can never produce 1.0.
float Random::uniform() { return static_cast<float>(next() >> 40) / 16777216.0f; }

float Random::uniform(float low, float high) { return low + (high - low) * uniform(); }

// A uniform height z and a uniform angle cover the sphere evenly, since bands of equal height have
// equal area. For z = 0.6 the ring radius r is 0.8.
glm::vec3 Random::unitVector() {
  const float z = uniform(-1.0f, 1.0f);
  const float angle = uniform(0.0f, 6.2831853f);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return glm::vec3(r * std::cos(angle), r * std::sin(angle), z);
}

float latticeValue(int32_t x, int32_t y, int32_t z, uint32_t seed) {
  // Unsigned arithmetic lets negative coordinates and overflow wrap in a defined way.
  uint32_t h = seed * 0x27D4EB2Du;
  h ^= static_cast<uint32_t>(x) * 0x8DA6B343u;
  h ^= static_cast<uint32_t>(y) * 0xD8163841u;
  h ^= static_cast<uint32_t>(z) * 0xCB1AB31Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h >> 8) / 16777216.0f;
}

namespace {

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, so neighbouring cells join
// without visible creases.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
float mix(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float valueNoise(const glm::vec3& p, uint32_t seed) {
  // Floor, not a plain cast, keeps the fraction in the cell for negative input: -0.3 gives cell -1
  // and fraction 0.7.
  const glm::vec3 cell = glm::floor(p);
  const auto x = static_cast<int32_t>(cell.x);
  const auto y = static_cast<int32_t>(cell.y);
  const auto z = static_cast<int32_t>(cell.z);
  const glm::vec3 f = p - cell;
  const float u = fade(f.x), v = fade(f.y), w = fade(f.z);
  auto at = [&](int dx, int dy, int dz) { return latticeValue(x + dx, y + dy, z + dz, seed); };
  const float x00 = mix(at(0, 0, 0), at(1, 0, 0), u);
  const float x10 = mix(at(0, 1, 0), at(1, 1, 0), u);
  const float x01 = mix(at(0, 0, 1), at(1, 0, 1), u);
  const float x11 = mix(at(0, 1, 1), at(1, 1, 1), u);
  return mix(mix(x00, x10, v), mix(x01, x11, v), w) * 2.0f - 1.0f;
}

float fractalNoise(const glm::vec3& p, int octaves, uint32_t seed) {
  float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
  glm::vec3 q = p;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * valueNoise(q, seed + static_cast<uint32_t>(i) * 101u);
    total += amplitude;
    amplitude *= 0.5f;
    // The uneven factor and the offset keep the lattices of the octaves from lining up. At least
    // one octave is needed, or the final division is 0 / 0.
    q = q * 2.03f + glm::vec3(17.1f, 5.3f, 11.7f);
  }
  return sum / total;
}

float periodicNoise(const glm::vec2& p, int period, uint32_t seed) {
  const glm::vec2 cell = glm::floor(p);
  const auto x = static_cast<int32_t>(cell.x);
  const auto y = static_cast<int32_t>(cell.y);
  const glm::vec2 f = p - cell;
  const float u = fade(f.x), v = fade(f.y);
  // The second modulo handles negative indices: with period 16, -1 becomes 15 and 16 becomes 0.
  // The period must be positive.
  auto wrap = [period](int32_t i) { return ((i % period) + period) % period; };
  auto at = [&](int dx, int dy) { return latticeValue(wrap(x + dx), wrap(y + dy), 0, seed); };
  return mix(mix(at(0, 0), at(1, 0), u), mix(at(0, 1), at(1, 1), u), v) * 2.0f - 1.0f;
}

float periodicFractalNoise(const glm::vec2& p, int period, int octaves, uint32_t seed) {
  float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
  glm::vec2 q = p;
  int currentPeriod = period;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * periodicNoise(q, currentPeriod, seed + static_cast<uint32_t>(i) * 131u);
    total += amplitude;
    amplitude *= 0.5f;
    // Exactly 2, together with the doubled period, so that every octave still repeats over the
    // original tile.
    q *= 2.0f;
    currentPeriod *= 2;
  }
  return sum / total;
}

}  // namespace assetgen
