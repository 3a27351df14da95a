// Length and speed of one animation of a skinned model.
#pragma once

namespace plinkastrovenor::assets {

struct AnimationInfo {
  float duration = 0.0f;        // in ticks
  float ticksPerSecond = 0.0f;  // as the file (or its importer) gives it; may be 0
};

}  // namespace plinkastrovenor::assets
