// The create and delete calls of each kind of GL object.
#include "render/GlObject.h"

#include <GL/glew.h>

namespace plinkastrovenor::render {

namespace {

using Generate = void(GLAPIENTRY*)(GLsizei, GLuint*);

// The glGen calls write names through a pointer. Starting from 0 means that a call which writes
// nothing yields 0, the value GlObject takes as empty.
uint32_t generateOne(Generate generate) {
  GLuint id = 0;
  generate(1, &id);
  return id;
}

}  // namespace

// Needs a current GL context with GLEW initialised, as most of these entry points are function
// pointers that GLEW loads. Only kShader reads shaderStage.
uint32_t createGlObject(GlKind kind, uint32_t shaderStage) {
  switch (kind) {
    case GlKind::kBuffer:
      return generateOne(glGenBuffers);
    case GlKind::kVertexArray:
      return generateOne(glGenVertexArrays);
    case GlKind::kTexture:
      return generateOne(glGenTextures);
    case GlKind::kFramebuffer:
      return generateOne(glGenFramebuffers);
    case GlKind::kRenderbuffer:
      return generateOne(glGenRenderbuffers);
    case GlKind::kProgram:
      return glCreateProgram();
    case GlKind::kShader:
      return glCreateShader(shaderStage);
  }
  // Reached only by a value outside the enumerators, since every case returns.
  return 0;
}

void deleteGlObject(GlKind kind, uint32_t id) {
  switch (kind) {
    case GlKind::kBuffer:
      return glDeleteBuffers(1, &id);
    case GlKind::kVertexArray:
      return glDeleteVertexArrays(1, &id);
    case GlKind::kTexture:
      return glDeleteTextures(1, &id);
    case GlKind::kFramebuffer:
      return glDeleteFramebuffers(1, &id);
    case GlKind::kRenderbuffer:
      return glDeleteRenderbuffers(1, &id);
    case GlKind::kProgram:
      return glDeleteProgram(id);
    // GL only marks a shader that is still attached to a program, and frees it once detached, so
    // its owner may go first.
    case GlKind::kShader:
      return glDeleteShader(id);
  }
}

}  // namespace plinkastrovenor::render
