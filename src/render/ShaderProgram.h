// One linked GLSL program built from a vertex file and a fragment file under
// Shader/, and the by-name uniform setters every drawing module uses.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "render/GlObject.h"

namespace plinkastrovenor::render {

// Uniform setters on a program given by its GL name. The location is looked
// up by name at every call (never cached); a name the program lacks yields
// location -1 and the value is dropped. They write the program directly
// (glProgramUniform*), so they also reach a program that is not current.
void setUniformMat4(uint32_t program, const std::string& name, const glm::mat4& value);
void setUniformVec3(uint32_t program, const std::string& name, const glm::vec3& value);
void setUniformInt(uint32_t program, const std::string& name, int32_t value);
void setUniformFloat(uint32_t program, const std::string& name, float value);

class ShaderProgram {
 public:
  // Compiles and links both files, or ends the process with a "Failed to "
  // message on standard error, the console pause and exit status 1.
  ShaderProgram(const std::string& vertexPath, const std::string& fragmentPath);
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // glUseProgram(program).
  void use() const;

  void setMat4(const std::string& name, const glm::mat4& value) const;
  void setVec3(const std::string& name, const glm::vec3& value) const;
  void setInt(const std::string& name, int32_t value) const;
  void setFloat(const std::string& name, float value) const;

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

  // Declared first, deleted last: the program goes before its stages.
  GlShader vertexShader_;
  GlShader fragmentShader_;
  GlProgram program_;
};

}  // namespace plinkastrovenor::render
