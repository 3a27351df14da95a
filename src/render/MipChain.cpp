// Box-filtered mipmap levels. The GL driver can build them itself, but a
// software renderer compiles a blit program for that on the first texture,
// which costs more of a start than filtering every texture here.
#include "render/MipChain.h"

#include <algorithm>

namespace plinkastrovenor::render {

namespace {

constexpr int32_t kChannels = 4;

}  // namespace

MipLevel halveLevel(const uint8_t* source, int32_t width, int32_t height) {
  MipLevel level;
  level.width = std::max(1, width / 2);
  level.height = std::max(1, height / 2);
  level.pixels.resize(static_cast<size_t>(level.width) * static_cast<size_t>(level.height) * kChannels);
  const auto at = [&](int32_t x, int32_t y, int32_t channel) -> unsigned {
    return source[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * kChannels +
                  static_cast<size_t>(channel)];
  };
  uint8_t* out = level.pixels.data();
  for (int32_t y = 0; y < level.height; ++y) {
    const int32_t y0 = 2 * y;
    const int32_t y1 = std::min(y0 + 1, height - 1);
    for (int32_t x = 0; x < level.width; ++x) {
      const int32_t x0 = 2 * x;
      const int32_t x1 = std::min(x0 + 1, width - 1);
      for (int32_t c = 0; c < kChannels; ++c) {
        const unsigned sum = at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c);
        *out++ = static_cast<uint8_t>((sum + 2) / 4);
      }
    }
  }
  return level;
}

std::vector<MipLevel> mipChainBelow(const uint8_t* pixels, int32_t width, int32_t height) {
  std::vector<MipLevel> chain;
  while (width > 1 || height > 1) {
    const uint8_t* source = chain.empty() ? pixels : chain.back().pixels.data();
    chain.push_back(halveLevel(source, width, height));
    width = chain.back().width;
    height = chain.back().height;
  }
  return chain;
}

}  // namespace plinkastrovenor::render
