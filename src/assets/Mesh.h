// One static indexed triangle mesh with a buffer per vertex stream, drawn
// with whatever program the caller made current.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "core/RenderSettings.h"
#include "render/GlObject.h"
#include "render/Texture.h"
#include "render/VertexAttributes.h"

namespace plinkastrovenor::assets {

// Whether loaded geometry goes to the GPU: a game without a window (a
// replay checked on its own) keeps only what the simulation reads.
enum class Upload { kToGpu, kNone };

class Mesh {
 public:
  // Copies the lists and uploads them once (unless told not to: such a
  // mesh is never drawn); the textures are not owned.
  Mesh(std::vector<uint32_t> indices, std::vector<glm::vec3> positions,
       std::vector<glm::vec3> normals, std::vector<glm::vec3> colors,
       std::vector<glm::vec2> texCoords, std::vector<render::Texture*> textures,
       Upload upload = Upload::kToGpu);
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // Draws with the current program, whose attributes are given: the
  // wireframe render mode draws the index list as lines from the positions
  // alone; the others triangles with every attribute the program has and
  // the colour texture bound to render::kColorTextureUnit with the
  // settings' sampling and mipmap mode (the unit is left empty afterwards).
  void draw(const render::VertexAttributes& attributes, const core::RenderSettings& settings) const;

  std::vector<render::Texture*> textures;
  std::vector<uint32_t> indices;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec3> colors;
  std::vector<glm::vec2> texCoords;
  render::GlVertexArray vertexArray;
  render::GlBuffer positionBuffer;
  render::GlBuffer indexBuffer;
  render::GlBuffer normalBuffer;
  render::GlBuffer colorBuffer;
  render::GlBuffer texCoordBuffer;
};

}  // namespace plinkastrovenor::assets
