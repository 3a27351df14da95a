// One static upload of a list into a new GL buffer.
#pragma once

#include <GL/glew.h>

#include <vector>

#include "render/GlObject.h"

namespace plinkastrovenor::render {

// A new buffer holding the values (GL_STATIC_DRAW), uploaded through the
// given target, which is left unbound again.
template <typename T>
GlBuffer uploadBuffer(GLenum target, const T* values, size_t count) {
  GlBuffer buffer = GlBuffer::create();
  glBindBuffer(target, buffer.id());
  glBufferData(target, static_cast<GLsizeiptr>(count * sizeof(T)), values, GL_STATIC_DRAW);
  glBindBuffer(target, 0);
  return buffer;
}

template <typename T>
GlBuffer uploadBuffer(GLenum target, const std::vector<T>& values) {
  return uploadBuffer(target, values.data(), values.size());
}

}  // namespace plinkastrovenor::render
