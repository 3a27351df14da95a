// Looking a program's vertex attributes up by their names.
#include "render/VertexAttributes.h"

#include <GL/glew.h>

#include <string>

namespace plinkastrovenor::render {

// Asks GL for each stream's location by its GLSL name, so the program must already be linked; an
// attribute declared but not used by the shader also comes back as -1.
VertexAttributes VertexAttributes::lookUp(uint32_t program) {
  VertexAttributes attributes;
  attributes.position = glGetAttribLocation(program, "position");
  attributes.normal = glGetAttribLocation(program, "normal");
  attributes.color = glGetAttribLocation(program, "color");
  attributes.uv = glGetAttribLocation(program, "uv");
  for (size_t b = 0; b < kBoneWeights; ++b) {
    // Array elements are looked up one at a time by full name: b = 3 asks for "boneWeight[3]".
    const std::string name = "boneWeight[" + std::to_string(b) + "]";
    attributes.boneWeights[b] = glGetAttribLocation(program, name.c_str());
  }
  return attributes;
}

}  // namespace plinkastrovenor::render
