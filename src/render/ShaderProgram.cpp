// Shader program loading, compiling, linking and the by-name uniform setters.
#include "render/ShaderProgram.h"

#include <GL/glew.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "core/ConsolePause.h"

namespace plinkastrovenor::render {

// ---- uniforms ---------------------------------------------------------------

void setUniformMat4(uint32_t program, const std::string& name, const glm::mat4& value) {
  glProgramUniformMatrix4fv(program, glGetUniformLocation(program, name.c_str()), 1, GL_FALSE,
                            glm::value_ptr(value));
}

void setUniformVec3(uint32_t program, const std::string& name, const glm::vec3& value) {
  glProgramUniform3fv(program, glGetUniformLocation(program, name.c_str()), 1,
                      glm::value_ptr(value));
}

void setUniformInt(uint32_t program, const std::string& name, int32_t value) {
  glProgramUniform1i(program, glGetUniformLocation(program, name.c_str()), value);
}

void setUniformFloat(uint32_t program, const std::string& name, float value) {
  glProgramUniform1f(program, glGetUniformLocation(program, name.c_str()), value);
}

// ---- construction -----------------------------------------------------------

namespace {

// The whole file, or nothing when it cannot be opened or read. A directory
// opens like a file and only fails at the first read, with an exception from
// the stream buffer.
std::optional<std::string> readSource(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file.good()) {
    return std::nullopt;
  }
  try {
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return std::nullopt;
  }
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& vertexPath, const std::string& fragmentPath) {
  program = glCreateProgram();
  if (program == 0) {
    core::fatalExit(std::cerr, "Failed to create shader program");
  }
  loadShader(vertexPath, GL_VERTEX_SHADER, vertexShader);
  loadShader(fragmentPath, GL_FRAGMENT_SHADER, fragmentShader);
  link();
}

ShaderProgram::~ShaderProgram() {
  glDeleteProgram(program);
  glDeleteShader(vertexShader);
  glDeleteShader(fragmentShader);
}

void ShaderProgram::loadShader(const std::string& path, uint32_t type, uint32_t& shader) {
  const std::optional<std::string> source = readSource(path);
  if (!source) {
    core::fatalFileExit(std::cerr, "Failed to open shader file: " + path);
  }

  shader = glCreateShader(type);
  if (shader == 0) {
    core::fatalExit(std::cerr, "Failed to create shader");
  }
  const char* text = source->c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);

  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_FALSE && glIsShader(shader)) {
    return;
  }
  GLint logLength = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
  // One spare byte keeps the text terminated even when the driver reports 0.
  std::vector<char> log(static_cast<size_t>(logLength > 0 ? logLength : 0) + 1, '\0');
  glGetShaderInfoLog(shader, logLength, nullptr, log.data());
  std::cerr << "Failed to compile shader" << std::endl;
  core::fatalExit(std::cerr, log.data());
}

void ShaderProgram::link() {
  glAttachShader(program, vertexShader);
  glAttachShader(program, fragmentShader);
  glLinkProgram(program);

  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_FALSE) {
    return;
  }
  GLint logLength = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
  std::vector<char> log(static_cast<size_t>(logLength > 0 ? logLength : 0) + 1, '\0');
  glGetProgramInfoLog(program, logLength, nullptr, log.data());
  std::cerr << "Failed to link program" << std::endl;
  core::fatalExit(std::cerr, log.data());
}

// ---- use --------------------------------------------------------------------

void ShaderProgram::use() const { glUseProgram(program); }

void ShaderProgram::setMat4(const std::string& name, const glm::mat4& value) const {
  setUniformMat4(program, name, value);
}

void ShaderProgram::setVec3(const std::string& name, const glm::vec3& value) const {
  setUniformVec3(program, name, value);
}

void ShaderProgram::setInt(const std::string& name, int32_t value) const {
  setUniformInt(program, name, value);
}

void ShaderProgram::setFloat(const std::string& name, float value) const {
  setUniformFloat(program, name, value);
}

}  // namespace plinkastrovenor::render
