// Render-scale rules: renderer names and scaled sizes.
#include "render/RenderScale.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace plinkastrovenor::render {

bool isSoftwareRenderer(std::string_view rendererName) {
  std::string lower(rendererName);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* software : {"llvmpipe", "softpipe", "swrast"}) {
    if (lower.find(software) != std::string::npos) {
      return true;
    }
  }
  return false;
}

float automaticRenderScale(std::string_view rendererName) {
  return isSoftwareRenderer(rendererName) ? kSoftwareRenderScale : kFullRenderScale;
}

int32_t scaledSide(int32_t windowSide, float scale) {
  const auto side = static_cast<int32_t>(std::lround(static_cast<double>(windowSide) * scale));
  return std::max(side, 1);
}

}  // namespace plinkastrovenor::render
