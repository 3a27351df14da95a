// The create and delete calls of each kind of GL object.
#include "render/GlObject.h"

#include <GL/glew.h>

namespace plinkastrovenor::render {

uint32_t GlBufferKind::create() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return id;
}
void GlBufferKind::destroy(uint32_t id) { glDeleteBuffers(1, &id); }

uint32_t GlVertexArrayKind::create() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return id;
}
void GlVertexArrayKind::destroy(uint32_t id) { glDeleteVertexArrays(1, &id); }

uint32_t GlTextureKind::create() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return id;
}
void GlTextureKind::destroy(uint32_t id) { glDeleteTextures(1, &id); }

uint32_t GlFramebufferKind::create() {
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  return id;
}
void GlFramebufferKind::destroy(uint32_t id) { glDeleteFramebuffers(1, &id); }

uint32_t GlRenderbufferKind::create() {
  GLuint id = 0;
  glGenRenderbuffers(1, &id);
  return id;
}
void GlRenderbufferKind::destroy(uint32_t id) { glDeleteRenderbuffers(1, &id); }

uint32_t GlProgramKind::create() { return glCreateProgram(); }
void GlProgramKind::destroy(uint32_t id) { glDeleteProgram(id); }

uint32_t GlShaderKind::create(uint32_t stage) { return glCreateShader(stage); }
void GlShaderKind::destroy(uint32_t id) { glDeleteShader(id); }

}  // namespace plinkastrovenor::render
