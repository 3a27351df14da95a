// Start values of the toggles.
#include "core/Toggles.h"

namespace plinkastrovenor::core {

// Holds the process-wide toggles and puts them back on request. Each start value stands twice, in
// its definition and in resetToggles, so a change to one needs the other.
bool printFrameTimes = false;
float frameTimeTimer = 0.0f;
int32_t renderMode = 0;
int32_t textureSamplingQuality = 1;
int32_t mipMappingQuality = 0;
int32_t showBloom = 1;
int32_t showMotionBlur = 1;
bool viewFrustumCulling = true;
int32_t blending = 1;

void resetToggles() {
  printFrameTimes = false;
  frameTimeTimer = 0.0f;
  renderMode = 0;
  textureSamplingQuality = 1;
  mipMappingQuality = 0;
  showBloom = 1;
  showMotionBlur = 1;
  viewFrustumCulling = true;
  blending = 1;
}

}  // namespace plinkastrovenor::core
