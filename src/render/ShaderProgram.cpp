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
#include "core/FileProblem.h"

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

using GetParameter = void(GLAPIENTRY*)(GLuint, GLenum, GLint*);
using GetInfoLog = void(GLAPIENTRY*)(GLuint, GLsizei, GLsizei*, GLchar*);

// A shader's or a program's info log, read with the matching pair of calls.
std::string readInfoLog(GLuint object, GetParameter getParameter, GetInfoLog getInfoLog) {
  GLint logLength = 0;
  getParameter(object, GL_INFO_LOG_LENGTH, &logLength);
  // One spare byte keeps the text terminated even when the driver reports 0.
  std::vector<char> log(static_cast<size_t>(logLength > 0 ? logLength : 0) + 1, '\0');
  getInfoLog(object, logLength, nullptr, log.data());
  return log.data();
}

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
  program_ = GlProgram::create();
  if (!program_) {
    core::fatalExit(std::cerr, "Failed to create shader program");
  }
  vertexShader_ = loadShader(vertexPath, GL_VERTEX_SHADER);
  fragmentShader_ = loadShader(fragmentPath, GL_FRAGMENT_SHADER);
  link(vertexPath, fragmentPath);
}

GlShader ShaderProgram::loadShader(const std::string& path, uint32_t stage) {
  const std::optional<std::string> source = readSource(path);
  if (!source) {
    std::cerr << "[Shader] Couldn't read " << path << ": " << core::whyUnreadable(path, "cannot be read")
              << std::endl;
    core::fatalFileExit(std::cerr, "Failed to open shader file: " + path);
  }

  GlShader shader = GlShader::create(static_cast<GLenum>(stage));
  if (!shader) {
    core::fatalExit(std::cerr, "Failed to create shader");
  }
  const char* text = source->c_str();
  glShaderSource(shader.id(), 1, &text, nullptr);
  glCompileShader(shader.id());

  GLint compiled = GL_FALSE;
  glGetShaderiv(shader.id(), GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_FALSE && glIsShader(shader.id())) {
    return shader;
  }
  const std::string log = readInfoLog(shader.id(), glGetShaderiv, glGetShaderInfoLog);
  std::cerr << "Failed to compile shader" << std::endl;
  std::cerr << "[Shader] " << path << " does not compile:" << std::endl;
  core::fatalExit(std::cerr, log);
}

void ShaderProgram::link(const std::string& vertexPath, const std::string& fragmentPath) {
  glAttachShader(program_.id(), vertexShader_.id());
  glAttachShader(program_.id(), fragmentShader_.id());
  glLinkProgram(program_.id());

  GLint linked = GL_FALSE;
  glGetProgramiv(program_.id(), GL_LINK_STATUS, &linked);
  if (linked != GL_FALSE) {
    return;
  }
  const std::string log = readInfoLog(program_.id(), glGetProgramiv, glGetProgramInfoLog);
  std::cerr << "Failed to link program" << std::endl;
  std::cerr << "[Shader] " << vertexPath << " and " << fragmentPath << " do not link:" << std::endl;
  core::fatalExit(std::cerr, log);
}

// ---- use --------------------------------------------------------------------

void ShaderProgram::use() const { glUseProgram(program_.id()); }

void ShaderProgram::setMat4(const std::string& name, const glm::mat4& value) const {
  setUniformMat4(program_.id(), name, value);
}

void ShaderProgram::setVec3(const std::string& name, const glm::vec3& value) const {
  setUniformVec3(program_.id(), name, value);
}

void ShaderProgram::setInt(const std::string& name, int32_t value) const {
  setUniformInt(program_.id(), name, value);
}

void ShaderProgram::setFloat(const std::string& name, float value) const {
  setUniformFloat(program_.id(), name, value);
}

}  // namespace plinkastrovenor::render
