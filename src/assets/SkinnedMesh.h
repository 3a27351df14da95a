// One drawable piece of a skinned model: positions, normals, triangle
// indices and one weight stream per bone (at most kMaxBones), in GPU buffers.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "core/RenderSettings.h"
#include "assets/Mesh.h"
#include "render/GlObject.h"
#include "render/VertexAttributes.h"

namespace plinkastrovenor::assets {

class SkinnedMesh {
 public:
  // The tongue program has one "boneWeight[b]" attribute per bone up to this.
  static constexpr size_t kMaxBones = render::VertexAttributes::kBoneWeights;
  using WeightRow = std::array<float, kMaxBones>;

  // Uploads the lists; weights holds one row per vertex (column b is the
  // weight of the mesh's bone b). Needs the GL context current, unless told
  // not to upload (such a mesh is never drawn).
  SkinnedMesh(std::vector<uint32_t> indices, std::vector<glm::vec3> positions,
              std::vector<glm::vec3> normals, const std::vector<WeightRow>& weights,
              Upload upload = Upload::kToGpu);
  SkinnedMesh(const SkinnedMesh&) = delete;
  SkinnedMesh& operator=(const SkinnedMesh&) = delete;

  // Draws with the program the caller has made current, whose attributes
  // are given, using whichever of "position", "normal" and "boneWeight[b]"
  // it has. In the wireframe render mode the stored vertices are joined in
  // pairs as lines, without the index list.
  void draw(const render::VertexAttributes& attributes, const core::RenderSettings& settings) const;

  std::vector<uint32_t> indices;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::array<std::vector<float>, kMaxBones> boneWeights;

 private:
  render::GlVertexArray vertexArray_;
  render::GlBuffer positionBuffer_;
  render::GlBuffer indexBuffer_;
  render::GlBuffer normalBuffer_;
  std::array<render::GlBuffer, kMaxBones> weightBuffers_;
};

}  // namespace plinkastrovenor::assets
