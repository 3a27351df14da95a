// Static mesh upload and drawing.
#include "assets/Mesh.h"

#include <GL/glew.h>

#include <utility>

#include "render/BufferUpload.h"
#include "render/TextureUnits.h"

namespace plinkastrovenor::assets {

Mesh::Mesh(std::vector<uint32_t> meshIndices, std::vector<glm::vec3> meshPositions,
           std::vector<glm::vec3> meshNormals, std::vector<glm::vec3> meshColors,
           std::vector<glm::vec2> meshTexCoords, std::vector<render::Texture*> meshTextures, Upload upload)
    : textures(std::move(meshTextures)),
      indices(std::move(meshIndices)),
      positions(std::move(meshPositions)),
      normals(std::move(meshNormals)),
      colors(std::move(meshColors)),
      texCoords(std::move(meshTexCoords)) {
  if (upload == Upload::kNone) {
    return;
  }
  vertexArray = render::GlVertexArray::create();
  positionBuffer = render::uploadBuffer(GL_ARRAY_BUFFER, positions);
  indexBuffer = render::uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
  normalBuffer = render::uploadBuffer(GL_ARRAY_BUFFER, normals);
  colorBuffer = render::uploadBuffer(GL_ARRAY_BUFFER, colors);
  texCoordBuffer = render::uploadBuffer(GL_ARRAY_BUFFER, texCoords);
}

void Mesh::draw(const render::VertexAttributes& attributes, const core::RenderSettings& settings) const {
  glBindVertexArray(vertexArray.id());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.id());
  glBindBuffer(GL_ARRAY_BUFFER, positionBuffer.id());
  render::setUpAttribute(attributes.position, 3);
  const auto count = static_cast<GLsizei>(indices.size());

  if (settings.wireframe()) {
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDrawElements(GL_LINES, count, GL_UNSIGNED_INT, nullptr);
    // Disabled while the mesh's own vertex array is still bound: attribute
    // state belongs to it, and core contexts have no vertex array 0 to edit.
    render::disableAttribute(attributes.position);
    glBindVertexArray(0);
    return;
  }

  // The colour texture goes to its unit, where the programs' "colorTexture"
  // points; with several the last one is read. A mesh without one reads the
  // empty unit, black, never what an earlier pass left there.
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(render::kColorTextureUnit));
  glBindTexture(GL_TEXTURE_2D, 0);
  for (const render::Texture* texture : textures) {
    texture->bind(render::kColorTextureUnit, static_cast<uint32_t>(settings.textureSampling),
                  static_cast<uint32_t>(settings.mipMapping));
  }

  glBindBuffer(GL_ARRAY_BUFFER, normalBuffer.id());
  render::setUpAttribute(attributes.normal, 3);
  glBindBuffer(GL_ARRAY_BUFFER, colorBuffer.id());
  render::setUpAttribute(attributes.color, 3);
  glBindBuffer(GL_ARRAY_BUFFER, texCoordBuffer.id());
  render::setUpAttribute(attributes.uv, 2);

  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);

  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(render::kColorTextureUnit));
  glBindTexture(GL_TEXTURE_2D, 0);

  render::disableAttribute(attributes.position);
  render::disableAttribute(attributes.normal);
  render::disableAttribute(attributes.color);
  render::disableAttribute(attributes.uv);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glBindVertexArray(0);
}

}  // namespace plinkastrovenor::assets
