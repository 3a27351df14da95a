// Static vertex data: one upload of a list into a new GL buffer, and a
// program's float attribute pointed at the bound array buffer.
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

// Points the attribute at location (from VertexAttributes) at the buffer
// bound to GL_ARRAY_BUFFER (tightly packed floats) and enables it; nothing
// for -1, an attribute the program lacks.
inline void setUpAttribute(GLint location, GLint components) {
  if (location >= 0) {
    const auto index = static_cast<GLuint>(location);
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, 0, nullptr);
  }
}

// Disables the attribute at location; nothing for -1.
inline void disableAttribute(GLint location) {
  if (location >= 0) {
    glDisableVertexAttribArray(static_cast<GLuint>(location));
  }
}

}  // namespace plinkastrovenor::render
