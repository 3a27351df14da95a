// One linked GLSL program built from a vertex file and a fragment file under
// Shader/, with the uniforms it declares and their locations.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "render/GlObject.h"
#include "render/Uniforms.h"
#include "render/VertexAttributes.h"

namespace plinkastrovenor::render {

class ShaderProgram {
 public:
  // Compiles and links both files, or ends the process with a "Failed to "
  // message on standard error, the console pause and exit status 1. Then
  // looks up the location of every declared uniform (each array element)
  // and of the vertex attributes once. In a build that checks uniforms, a declaration that does not
  // match the linked program (a read uniform missing or of another type, a
  // known-unused one that the GLSL reads) ends the process with the
  // problems on standard error.
  ShaderProgram(const std::string& vertexPath, const std::string& fragmentPath,
                std::initializer_list<UniformDeclaration> uniforms);
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // glUseProgram(program).
  void use() const;

  // Set a declared uniform at its looked-up location, written straight into
  // the program (glProgramUniform*), so a program that is not current is
  // reached too. A known-unused uniform writes nothing. A uniform or array
  // element the program does not declare is a programming error: a build
  // that checks uniforms ends the process naming it, others drop the value.
  void set(const Uniform<int32_t>& uniform, int32_t value) const;
  void set(const Uniform<float>& uniform, float value) const;
  void set(const Uniform<glm::vec2>& uniform, const glm::vec2& value) const;
  void set(const Uniform<glm::vec3>& uniform, const glm::vec3& value) const;
  void set(const Uniform<glm::mat4>& uniform, const glm::mat4& value) const;
  void set(const UniformArray<glm::vec3>& array, int32_t index, const glm::vec3& value) const;
  void set(const UniformArray<glm::mat4>& array, int32_t index, const glm::mat4& value) const;

  // Where the program takes the meshes' vertex streams, looked up once
  // after linking.
  const VertexAttributes& attributes() const { return attributes_; }

  // Whether the program declares the uniform, read or known-unused.
  bool declares(UniformSlot slot) const;

  // What does not match between the declarations and the linked program,
  // one line per problem; empty for a sound program.
  const std::vector<std::string>& uniformProblems() const { return uniformProblems_; }

  // The program's GL name.
  uint32_t program() const { return program_.id(); }
  uint32_t vertexShader() const { return vertexShader_.id(); }
  uint32_t fragmentShader() const { return fragmentShader_.id(); }

 private:
  // Reads, creates and compiles one stage; fatal on any failure.
  static GlShader loadShader(const std::string& path, uint32_t stage);
  // Attaches both stages and links; fatal when linking fails, naming the
  // two files.
  void link(const std::string& vertexPath, const std::string& fragmentPath);
  // Looks every declared element up and records what does not match.
  void lookUpUniforms(std::initializer_list<UniformDeclaration> uniforms);
  // The location of element `index` of the uniform in `slot`: -1 for a
  // known-unused one; for one the program does not declare, the
  // undeclared-uniform handling (named prefix, or prefix index suffix for an
  // array element with a suffix) and -1.
  int32_t location(UniformSlot slot, int32_t index, const char* prefix, const char* suffix) const;

  // Where a slot's locations start in locations_; kUndeclared when the
  // program does not take the uniform.
  static constexpr int16_t kUndeclared = -1;
  struct SlotEntry {
    int16_t first = kUndeclared;
    int16_t elements = 0;
  };

  // Declared first, deleted last: the program goes before its stages.
  GlShader vertexShader_;
  GlShader fragmentShader_;
  GlProgram program_;
  std::string files_;  // "vertex and fragment", for messages
  std::array<SlotEntry, kUniformSlotCount> slots_{};
  std::vector<int32_t> locations_;
  std::vector<std::string> uniformProblems_;
  VertexAttributes attributes_;
};

}  // namespace plinkastrovenor::render
