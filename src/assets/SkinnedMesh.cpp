// GPU buffers and drawing of a skinned mesh.
#include "assets/SkinnedMesh.h"

#include <GL/glew.h>

#include <string>
#include <utility>

#include "core/Toggles.h"

namespace plinkastrovenor::assets {

namespace {

template <typename T>
GLuint uploadBuffer(GLenum target, const std::vector<T>& values) {
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(target, buffer);
  glBufferData(target, static_cast<GLsizeiptr>(values.size() * sizeof(T)), values.data(),
               GL_STATIC_DRAW);
  glBindBuffer(target, 0);
  return buffer;
}

// Points the named attribute at the bound array buffer; -1 when the program
// does not have it.
GLint setUpAttribute(GLuint program, const char* name, GLint components) {
  const GLint location = glGetAttribLocation(program, name);
  if (location >= 0) {
    const auto index = static_cast<GLuint>(location);
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, 0, nullptr);
  }
  return location;
}

}  // namespace

SkinnedMesh::SkinnedMesh(std::vector<uint32_t> indexList, std::vector<glm::vec3> positionList,
                         std::vector<glm::vec3> normalList, const std::vector<WeightRow>& weights)
    : indices(std::move(indexList)),
      positions(std::move(positionList)),
      normals(std::move(normalList)) {
  glGenVertexArrays(1, &vertexArray_);
  positionBuffer_ = uploadBuffer(GL_ARRAY_BUFFER, positions);
  indexBuffer_ = uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
  normalBuffer_ = uploadBuffer(GL_ARRAY_BUFFER, normals);
  for (size_t b = 0; b < kMaxBones; ++b) {
    boneWeights[b].reserve(weights.size());
    for (const WeightRow& row : weights) {
      boneWeights[b].push_back(row[b]);
    }
  }
  for (size_t b = 0; b < kMaxBones; ++b) {
    weightBuffers_[b] = uploadBuffer(GL_ARRAY_BUFFER, boneWeights[b]);
  }
}

SkinnedMesh::~SkinnedMesh() {
  glDeleteBuffers(static_cast<GLsizei>(weightBuffers_.size()), weightBuffers_.data());
  glDeleteBuffers(1, &normalBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &positionBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void SkinnedMesh::draw(uint32_t program) const {
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);

  for (size_t b = 0; b < kMaxBones; ++b) {
    glBindBuffer(GL_ARRAY_BUFFER, weightBuffers_[b]);
    const std::string name = "boneWeight[" + std::to_string(b) + "]";
    setUpAttribute(program, name.c_str(), 1);
  }
  glBindBuffer(GL_ARRAY_BUFFER, positionBuffer_);
  const GLint position = setUpAttribute(program, "position", 3);

  if (core::renderMode == 1) {
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(positions.size()));
    // Disabled while the mesh's own vertex array is still bound: vertex
    // array 0 has no attribute state in a core context.
    if (position >= 0) {
      glDisableVertexAttribArray(static_cast<GLuint>(position));
    }
    glBindVertexArray(0);
    return;
  }

  glBindBuffer(GL_ARRAY_BUFFER, normalBuffer_);
  const GLint normal = setUpAttribute(program, "normal", 3);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);

  if (position >= 0) {
    glDisableVertexAttribArray(static_cast<GLuint>(position));
  }
  if (normal >= 0) {
    glDisableVertexAttribArray(static_cast<GLuint>(normal));
  }
  // The weight attributes stay enabled: they live in this mesh's vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glBindVertexArray(0);
}

}  // namespace plinkastrovenor::assets
