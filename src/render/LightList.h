// The frame's point lights: the key light, the ship's light box and the
// laser beams in flight, and their upload to the lit scene program.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace plinkastrovenor::render {

class ShaderProgram;

// The lit program holds 11 lights: the key light, the light box, 9 beams.
inline constexpr int32_t kMaxLitBeams = 9;
inline constexpr glm::vec3 kKeyLightColor(1.2f, 1.2f, 1.2f);
inline constexpr glm::vec3 kShipLightColor(0.0f, 1.5f, 40.0f);
inline constexpr glm::vec3 kBeamLightColor(20.0f, 0.0f, 0.0f);

// Where the lights of one frame come from, in world space unless noted.
struct LightSources {
  glm::vec3 playerRootPosition{0.0f};
  glm::vec3 spaceshipPosition{0.0f};       // relative to the player root
  glm::vec3 spaceshipLightPosition{0.0f};  // relative to the player root
  glm::mat4 playerRootModel{1.0f};
  std::vector<glm::mat4> beamTransforms;   // relative to the player root, in beam-list order
};

// Two parallel lists, one entry per light: 0 the key light, 1 the light box,
// 2 onwards one per beam (every beam, lit or not).
struct LightList {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> colors;
  // Entries handed to the shaders: 2 + min(beams, 9).
  int32_t lightCount = 0;
};

LightList buildLightList(const LightSources& sources);

// Sets "lightNr" and the position and colour of every lit entry on the
// program.
void uploadLights(const ShaderProgram& program, const LightList& lights);

}  // namespace plinkastrovenor::render
