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

// Points the program's named attribute at the buffer bound to
// GL_ARRAY_BUFFER (tightly packed floats) and enables it; returns its
// location, or -1 when the program lacks it (nothing is set up then).
inline GLint setUpAttribute(GLuint program, const char* name, GLint components) {
  const GLint location = glGetAttribLocation(program, name);
  if (location >= 0) {
    const auto index = static_cast<GLuint>(location);
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, 0, nullptr);
  }
  return location;
}

}  // namespace plinkastrovenor::render
