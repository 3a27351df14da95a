// Mipmap levels filtered on the processor: sizes down to 1 x 1 and the
// rounded 2 x 2 mean, at odd sizes and one-pixel sides too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "render/MipChain.h"

namespace {

namespace render = plinkastrovenor::render;

// Grey pixels over a fixed alpha, so a channel mixed up shows.
std::vector<uint8_t> greys(const std::vector<uint8_t>& values) {
  std::vector<uint8_t> pixels;
  for (const uint8_t v : values) {
    // Four bytes per value, in the order red, green, blue, alpha.
    pixels.insert(pixels.end(), {v, v, v, 200});
  }
  return pixels;
}

TEST(MipChainTest, EachPixelIsTheRoundedMeanOfTheBlockItCovers) {
  struct Case {
    const char* what;
    int32_t width, height;
    std::vector<uint8_t> source;
    std::vector<uint8_t> halved;
  };
  // Means round to nearest with halves going up: 0, 1, 2, 3 average 1.5 and give 2, and 510 / 4 =
  // 127.5 gives 128. A one-pixel side averages two pixels instead of four, so 50 and 51 give 51.
  // At width 3 the block covers columns 0 and 1, and the 90s in column 2 don't count.
  const std::vector<Case> cases = {
      {"2x2", 2, 2, {0, 1, 2, 3}, {2}},
      {"2x2, half rounds up", 2, 2, {0, 255, 255, 0}, {128}},
      {"4x2 side by side", 4, 2, {0, 0, 100, 100, 0, 0, 200, 200}, {0, 150}},
      {"a one-pixel column", 1, 2, {10, 30}, {20}},
      {"a one-pixel row", 4, 1, {10, 30, 50, 51}, {20, 51}},
      {"odd width keeps the last column out", 3, 2, {0, 0, 90, 0, 0, 90}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> source = greys(c.source);
    const render::MipLevel level = render::halveLevel(source.data(), c.width, c.height);
    EXPECT_EQ(level.width * level.height, static_cast<int32_t>(c.halved.size()));
    EXPECT_EQ(level.pixels, greys(c.halved));
  }
}

TEST(MipChainTest, TheChainHalvesDownToOnePixel) {
  const std::vector<std::pair<int32_t, int32_t>> sizes = {{1, 1}, {2, 2}, {256, 256}, {5, 3}, {1, 8}};
  for (const auto& [width, height] : sizes) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    // A mean of equal bytes is that byte, so 7 must come through at whatever size.
    const std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 7);
    const std::vector<render::MipLevel> chain = render::mipChainBelow(pixels.data(), width, height);
    int32_t w = width, h = height;
    for (const render::MipLevel& level : chain) {
      // Halving drops the remainder but stops at 1, so 5x3 goes to 2x1 and then 1x1, while 1x8
      // keeps its width.
      w = std::max(1, w / 2);
      h = std::max(1, h / 2);
      EXPECT_EQ(level.width, w);
      EXPECT_EQ(level.height, h);
      EXPECT_EQ(level.pixels, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 7));
    }
    // Catches a chain that ends too early, which the loop alone would accept.
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
  }
}

}  // namespace
