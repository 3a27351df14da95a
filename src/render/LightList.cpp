// Building the frame's light list and handing it to the lit program.
#include "render/LightList.h"

#include <algorithm>

#include "render/ShaderProgram.h"

namespace plinkastrovenor::render {

static_assert(2 + kMaxLitBeams == kLightSlots, "the lit program holds the key light, the light box and the beams");

LightList buildLightList(const LightSources& sources) {
  LightList lights;
  const size_t beamCount = sources.beamTransforms.size();
  lights.positions.reserve(2 + beamCount);
  lights.colors.reserve(2 + beamCount);

  // The key light hangs high to the side, always a little ahead of the ship.
  lights.positions.emplace_back(
      80.0f, 80.0f, sources.playerRootPosition.z + sources.spaceshipPosition.z - 5.0f);
  lights.colors.push_back(kKeyLightColor);

  lights.positions.push_back(sources.spaceshipLightPosition + sources.playerRootPosition);
  lights.colors.push_back(kShipLightColor);

  for (const glm::mat4& beam : sources.beamTransforms) {
    lights.positions.emplace_back((sources.playerRootModel * beam)[3]);
    lights.colors.push_back(kBeamLightColor);
  }

  lights.lightCount = 2 + static_cast<int32_t>(std::min<size_t>(beamCount, kMaxLitBeams));
  return lights;
}

void uploadLights(const ShaderProgram& program, const LightList& lights) {
  program.set(kLightNr, lights.lightCount);
  for (int32_t i = 0; i < lights.lightCount; ++i) {
    const auto entry = static_cast<size_t>(i);
    program.set(kLightPositions, i, lights.positions[entry]);
    program.set(kLightColors, i, lights.colors[entry]);
  }
}

}  // namespace plinkastrovenor::render
