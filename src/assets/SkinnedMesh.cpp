// GPU buffers and drawing of a skinned mesh.
#include "assets/SkinnedMesh.h"

#include <GL/glew.h>

#include <utility>

#include "render/BufferUpload.h"

namespace plinkastrovenor::assets {

SkinnedMesh::SkinnedMesh(std::vector<uint32_t> indexList, std::vector<glm::vec3> positionList,
                         std::vector<glm::vec3> normalList, const std::vector<WeightRow>& weights,
                         Upload upload)
    : indices(std::move(indexList)),
      positions(std::move(positionList)),
      normals(std::move(normalList)) {
  // Turns the rows per vertex into one list per bone, since each bone is an attribute with its own
  // buffer. Rows {0.7, 0.3, ...} and {0.2, 0.8, ...} give bone 0 the list 0.7, 0.2. This comes
  // before the upload test, so a mesh without buffers still has its weights.
  for (size_t b = 0; b < kMaxBones; ++b) {
    boneWeights[b].reserve(weights.size());
    for (const WeightRow& row : weights) {
      boneWeights[b].push_back(row[b]);
    }
  }
  if (upload == Upload::kNone) {
    return;
  }
  vertexArray_ = render::GlVertexArray::create();
  positionBuffer_ = render::uploadBuffer(GL_ARRAY_BUFFER, positions);
  indexBuffer_ = render::uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
  normalBuffer_ = render::uploadBuffer(GL_ARRAY_BUFFER, normals);
  for (size_t b = 0; b < kMaxBones; ++b) {
    weightBuffers_[b] = render::uploadBuffer(GL_ARRAY_BUFFER, boneWeights[b]);
  }
}

void SkinnedMesh::draw(const render::VertexAttributes& attributes, const core::RenderSettings& settings) const {
  glBindVertexArray(vertexArray_.id());
  // The index buffer binding belongs to the vertex array, so that has to be bound first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.id());

  for (size_t b = 0; b < kMaxBones; ++b) {
    // An attribute takes its data from the array buffer bound when it is set up, so each bind must
    // come directly before its own set-up.
    glBindBuffer(GL_ARRAY_BUFFER, weightBuffers_[b].id());
    render::setUpAttribute(attributes.boneWeights[b], 1);
  }
  glBindBuffer(GL_ARRAY_BUFFER, positionBuffer_.id());
  render::setUpAttribute(attributes.position, 3);

  if (settings.wireframe()) {
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(positions.size()));
    // Disabled while the mesh's own vertex array is still bound: vertex
    // array 0 has no attribute state in a core context.
    render::disableAttribute(attributes.position);
    glBindVertexArray(0);
    return;
  }

  glBindBuffer(GL_ARRAY_BUFFER, normalBuffer_.id());
  render::setUpAttribute(attributes.normal, 3);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);

  render::disableAttribute(attributes.position);
  render::disableAttribute(attributes.normal);
  // The weight attributes stay enabled: they live in this mesh's vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // The vertex array is still bound, so this clears its index buffer binding as well; the next
  // draw binds the buffer again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glBindVertexArray(0);
}

}  // namespace plinkastrovenor::assets
