// Static mesh upload and drawing.
#include "assets/Mesh.h"

#include <GL/glew.h>

#include <utility>

#include "render/BufferUpload.h"
#include "render/TextureUnits.h"

namespace plinkastrovenor::assets {

namespace {

void disableAttribute(GLint location) {
  if (location >= 0) {
    glDisableVertexAttribArray(static_cast<GLuint>(location));
  }
}

}  // namespace

Mesh::Mesh(std::vector<uint32_t> meshIndices, std::vector<glm::vec3> meshPositions,
           std::vector<glm::vec3> meshNormals, std::vector<glm::vec3> meshColors,
           std::vector<glm::vec2> meshTexCoords, std::vector<render::Texture*> meshTextures)
    : textures(std::move(meshTextures)),
      indices(std::move(meshIndices)),
      positions(std::move(meshPositions)),
      normals(std::move(meshNormals)),
      colors(std::move(meshColors)),
      texCoords(std::move(meshTexCoords)) {
  vertexArray = render::GlVertexArray::create();
  positionBuffer = render::uploadBuffer(GL_ARRAY_BUFFER, positions);
  indexBuffer = render::uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
  normalBuffer = render::uploadBuffer(GL_ARRAY_BUFFER, normals);
  colorBuffer = render::uploadBuffer(GL_ARRAY_BUFFER, colors);
  texCoordBuffer = render::uploadBuffer(GL_ARRAY_BUFFER, texCoords);
}

void Mesh::draw(uint32_t program, uint32_t renderMode, uint32_t textureSampling,
                uint32_t mipmapMode) const {
  glBindVertexArray(vertexArray.id());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.id());
  glBindBuffer(GL_ARRAY_BUFFER, positionBuffer.id());
  const GLint position = render::setUpAttribute(program, "position", 3);
  const auto count = static_cast<GLsizei>(indices.size());

  if (renderMode == 1) {
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDrawElements(GL_LINES, count, GL_UNSIGNED_INT, nullptr);
    // Disabled while the mesh's own vertex array is still bound: attribute
    // state belongs to it, and core contexts have no vertex array 0 to edit.
    disableAttribute(position);
    glBindVertexArray(0);
    return;
  }

  // The colour texture goes to its unit, where the programs' "colorTexture"
  // points; with several the last one is read. A mesh without one reads the
  // empty unit, black, never what an earlier pass left there.
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(render::kColorTextureUnit));
  glBindTexture(GL_TEXTURE_2D, 0);
  for (const render::Texture* texture : textures) {
    texture->bind(render::kColorTextureUnit, textureSampling, mipmapMode);
  }

  glBindBuffer(GL_ARRAY_BUFFER, normalBuffer.id());
  const GLint normal = render::setUpAttribute(program, "normal", 3);
  glBindBuffer(GL_ARRAY_BUFFER, colorBuffer.id());
  const GLint color = render::setUpAttribute(program, "color", 3);
  glBindBuffer(GL_ARRAY_BUFFER, texCoordBuffer.id());
  const GLint uv = render::setUpAttribute(program, "uv", 2);

  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);

  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(render::kColorTextureUnit));
  glBindTexture(GL_TEXTURE_2D, 0);

  disableAttribute(position);
  disableAttribute(normal);
  disableAttribute(color);
  disableAttribute(uv);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glBindVertexArray(0);
}

}  // namespace plinkastrovenor::assets
