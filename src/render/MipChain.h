// The smaller levels of a texture's mipmap chain, filtered on the processor.
#pragma once

#include <cstdint>
#include <vector>

namespace plinkastrovenor::render {

// One level of 8-bit, four-channel pixels, rows one after the other.
struct MipLevel {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;
};

// The level below `source`: half its size in each direction (at least one
// pixel), each pixel the rounded mean of the 2 x 2 pixels it covers; a side
// of odd length keeps its last row or column out, a side of one pixel
// averages along the other only. The channels are filtered alike whatever
// their order.
MipLevel halveLevel(const uint8_t* source, int32_t width, int32_t height);

// Every level below a width x height image, down to 1 x 1, in order.
std::vector<MipLevel> mipChainBelow(const uint8_t* pixels, int32_t width, int32_t height);

}  // namespace plinkastrovenor::render
