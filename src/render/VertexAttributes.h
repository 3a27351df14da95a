// Where a program takes the vertex streams the meshes supply, looked up
// once after linking instead of by name at every draw.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace plinkastrovenor::render {

struct VertexAttributes {
  // The tongue program has one "boneWeight[b]" attribute per bone up to this.
  static constexpr size_t kBoneWeights = 11;

  // The attributes the linked program (its GL name) has; -1 for each it
  // lacks.
  static VertexAttributes lookUp(uint32_t program);

  int32_t position = -1;
  int32_t normal = -1;
  int32_t color = -1;
  int32_t uv = -1;
  std::array<int32_t, kBoneWeights> boneWeights{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

}  // namespace plinkastrovenor::render
