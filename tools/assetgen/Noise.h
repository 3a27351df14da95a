// Deterministic randomness: a small seeded generator and lattice value noise,
// the same numbers on every run and every machine with IEEE floats.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace assetgen {

// SplitMix64: tiny, seedable, good enough for shapes, stars and sounds.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next();
  float uniform();                         // [0, 1)
  float uniform(float low, float high);    // [low, high)
  glm::vec3 unitVector();                  // uniform on the sphere

 private:
  uint64_t state_;
};

// Hash of integer lattice coordinates and a seed to [0, 1).
float latticeValue(int32_t x, int32_t y, int32_t z, uint32_t seed);

// Value noise in [-1, 1] with quintic smoothing, continuous everywhere.
float valueNoise(const glm::vec3& p, uint32_t seed);
// Fractal sum of octaves, each of doubled frequency and halved amplitude,
// normalised to about [-1, 1].
float fractalNoise(const glm::vec3& p, int octaves, uint32_t seed);

// 2-D value noise periodic with the given lattice period in x and y, for
// textures that tile.
float periodicNoise(const glm::vec2& p, int period, uint32_t seed);
float periodicFractalNoise(const glm::vec2& p, int period, int octaves, uint32_t seed);

}  // namespace assetgen
