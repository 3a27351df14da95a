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

int64_t renderTargetBytes(int32_t width, int32_t height) {
  constexpr int64_t kHalfFloatPixel = 8;  // RGBA16F
  constexpr int64_t kDepthPixel = 4;
  constexpr int64_t kPicturePixel = 4;  // RGBA8
  const int64_t scene = int64_t{width} * height;
  const int64_t bloom = int64_t{(width + 1) / 2} * ((height + 1) / 2);
  return scene * (4 * kHalfFloatPixel + kDepthPixel + kPicturePixel) + bloom * 2 * kHalfFloatPixel;
}

float largestScaleWithin(int64_t budgetBytes, int32_t windowWidth, int32_t windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0 || renderTargetBytes(windowWidth, windowHeight) <= budgetBytes) {
    return kFullRenderScale;
  }
  // The bytes follow the area, so the square root of the ratio is close;
  // rounded sides may still overshoot by a little, which the loop takes off.
  const double ratio = static_cast<double>(budgetBytes) / static_cast<double>(renderTargetBytes(windowWidth, windowHeight));
  auto scale = static_cast<float>(std::sqrt(ratio));
  const float smallest = 1.0f / static_cast<float>(std::max(windowWidth, windowHeight));
  while (scale > smallest &&
         renderTargetBytes(scaledSide(windowWidth, scale), scaledSide(windowHeight, scale)) > budgetBytes) {
    scale *= 0.999f;
  }
  return std::max(scale, smallest);
}

int32_t scaledSide(int32_t windowSide, float scale) {
  const auto side = static_cast<int32_t>(std::lround(static_cast<double>(windowSide) * scale));
  return std::max(side, 1);
}

}  // namespace plinkastrovenor::render
