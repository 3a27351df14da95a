// Shader program loading, compiling, linking, and its declared uniforms.
#include "render/ShaderProgram.h"

#include <GL/glew.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "core/ConsolePause.h"
#include "core/FileProblem.h"

namespace plinkastrovenor::render {

// ---- construction -----------------------------------------------------------

namespace {

using GetParameter = void(GLAPIENTRY*)(GLuint, GLenum, GLint*);
using GetInfoLog = void(GLAPIENTRY*)(GLuint, GLsizei, GLsizei*, GLchar*);

// A shader's or a program's info log, read with the matching pair of calls.
std::string readInfoLog(GLuint object, GetParameter getParameter, GetInfoLog getInfoLog) {
  // Starts at 0, so a query that writes nothing leaves an empty log instead of an undefined size.
  GLint logLength = 0;
  getParameter(object, GL_INFO_LOG_LENGTH, &logLength);
  // One spare byte keeps the text terminated even when the driver reports 0.
  std::vector<char> log(static_cast<size_t>(logLength > 0 ? logLength : 0) + 1, '\0');
  // The length GL reports counts the terminator, and the call writes at most that many bytes. For
  // a reported 120 the buffer holds 121, so the last byte stays '\0' whatever the driver does.
  getInfoLog(object, logLength, nullptr, log.data());
  // Converting from a char pointer stops at the first '\0', so the spare bytes do not end up in
  // the returned string.
  return log.data();
}

// The whole file, or nothing when it cannot be opened or read. A directory
// opens like a file and only fails at the first read, with an exception from
// the stream buffer.
std::optional<std::string> readSource(const std::string& path) {
  // Binary mode hands the bytes over unchanged, without line-end translation.
  std::ifstream file(path, std::ios::binary);
  if (!file.good()) {
    return std::nullopt;
  }
  try {
    // The iterators read the stream buffer directly, past the stream's own error handling, which
    // is why a read error arrives here as an exception and not as a failed stream state.
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return std::nullopt;
  }
}

}  // namespace

// The steps depend on each other: the stages are compiled before they can be linked, and locations
// exist only once the link has succeeded. Since loading and linking end the process on failure,
// the lookups always see a linked program.
ShaderProgram::ShaderProgram(const std::string& vertexPath, const std::string& fragmentPath,
                             std::initializer_list<UniformDeclaration> uniforms)
    : files_(vertexPath + " and " + fragmentPath) {
  program_ = GlProgram::create();
  if (!program_) {
    core::fatalExit(std::cerr, "Failed to create shader program");
  }
  vertexShader_ = loadShader(vertexPath, GL_VERTEX_SHADER);
  fragmentShader_ = loadShader(fragmentPath, GL_FRAGMENT_SHADER);
  link(vertexPath, fragmentPath);
  lookUpUniforms(uniforms);
  attributes_ = VertexAttributes::lookUp(program_.id());
#ifdef PLINK_CHECK_UNIFORMS
  // Every problem is printed before the abort, so one run shows all the mismatches of this
  // program. Without the check the list is still filled and can be read through uniformProblems().
  if (!uniformProblems_.empty()) {
    for (const std::string& problem : uniformProblems_) {
      std::cerr << "[Shader] " << files_ << ": " << problem << std::endl;
    }
    std::abort();
  }
#endif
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
  // With no length array GL reads the text up to its terminating '\0', which c_str() guarantees.
  // GL copies the text during the call, so the source may go when this function ends.
  glShaderSource(shader.id(), 1, &text, nullptr);
  glCompileShader(shader.id());

  // Starting from GL_FALSE makes a status query that writes nothing count as a failed compile.
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader.id(), GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_FALSE && glIsShader(shader.id())) {
    return shader;
  }
  // The log has to be read while the shader object still exists.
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

// ---- uniforms -----------------------------------------------------------------

namespace {

// The GL type of each UniformType, in the enumeration's order.
constexpr GLenum kGlTypes[] = {GL_INT,        GL_FLOAT,           GL_FLOAT_VEC3, GL_FLOAT_MAT4,
                               GL_SAMPLER_2D, GL_SAMPLER_CUBE, GL_FLOAT_VEC2};

// The enumerator's value is the index into the table, so a new or moved UniformType needs its
// entry at the same position in kGlTypes.
GLenum glTypeOf(UniformType type) { return kGlTypes[static_cast<size_t>(type)]; }

// The GLSL type of an active uniform (or array element) of the program.
GLenum activeType(GLuint program, const std::string& name) {
  const char* names[] = {name.c_str()};
  GLuint index = GL_INVALID_INDEX;
  glGetUniformIndices(program, 1, names, &index);
  // GL_NONE equals no entry of kGlTypes, so a name without an index is reported as a type mismatch
  // by lookUpUniforms.
  if (index == GL_INVALID_INDEX) {
    return GL_NONE;
  }
  GLint type = GL_NONE;
  glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_TYPE, &type);
  return static_cast<GLenum>(type);
}

}  // namespace

void ShaderProgram::lookUpUniforms(std::initializer_list<UniformDeclaration> uniforms) {
  for (const UniformDeclaration& uniform : uniforms) {
    SlotEntry& entry = slots_[static_cast<size_t>(uniform.slot)];
    // The first declaration of a slot wins. Later ones are recorded as a problem and add no
    // locations.
    if (entry.first != kUndeclared) {
      uniformProblems_.push_back("\"" + uniform.elementName(0) + "\" is declared twice");
      continue;
    }
    // A slot's elements lie side by side in locations_. Declaring a single uniform, an array of 4
    // and another single one gives first = 0, 1 and 5, and element 2 of the array is found at 1 +
    // 2 = 3.
    entry.first = static_cast<int16_t>(locations_.size());
    entry.elements = static_cast<int16_t>(uniform.elements());
    for (int32_t i = 0; i < uniform.elements(); ++i) {
      const std::string name = uniform.elementName(i);
      const GLint found = glGetUniformLocation(program_.id(), name.c_str());
      // Here a missing location is the expected result, since the linker gives none to a uniform
      // the program does not use.
      if (uniform.use == UniformUse::kKnownUnused) {
        if (found >= 0) {
          uniformProblems_.push_back("\"" + name + "\" is declared unused but the program reads it");
        }
        // The placeholder keeps one entry per declared element. Without it, first + index would
        // reach into the entries of the next uniform.
        locations_.push_back(-1);
        continue;
      }
      // The type is compared for element 0 only: elements of one array share their type, and GL
      // lists such an array under its first element.
      if (found < 0) {
        uniformProblems_.push_back("\"" + name + "\" is declared but the program does not read it");
      } else if (i == 0 && activeType(program_.id(), name) != glTypeOf(uniform.type)) {
        uniformProblems_.push_back("\"" + name + "\" is declared with another type than the program's");
      }
      // Stored even when it is -1, so the set overloads skip a uniform the program does not read.
      locations_.push_back(found);
    }
  }
}

// True as well for a declared uniform that GL did not find, because the slot is filled before the
// lookup.
bool ShaderProgram::declares(UniformSlot slot) const {
  return slots_[static_cast<size_t>(slot)].first != kUndeclared;
}

int32_t ShaderProgram::location(UniformSlot slot, int32_t index, const char* prefix,
                                const char* suffix) const {
  const SlotEntry& entry = slots_[static_cast<size_t>(slot)];
  // The bounds check keeps a bad array index from reading another uniform's location.
  if (entry.first != kUndeclared && index >= 0 && index < entry.elements) {
    return locations_[static_cast<size_t>(entry.first + index)];
  }
#ifdef PLINK_CHECK_UNIFORMS
  // Only the message needs prefix and suffix; the lookup itself goes by slot and index. A null
  // suffix marks a plain uniform, whose prefix is its whole name.
  const std::string name = suffix == nullptr ? prefix : prefix + std::to_string(index) + suffix;
  std::cerr << "[Shader] " << files_ << " do not declare the uniform \"" << name << "\"" << std::endl;
  std::abort();
#else
  (void)prefix;
  (void)suffix;
  return -1;
#endif
}

// ---- use --------------------------------------------------------------------

void ShaderProgram::use() const { glUseProgram(program_.id()); }

// Samplers are set through this overload too, with the number of their texture unit as the value.
void ShaderProgram::set(const Uniform<int32_t>& uniform, int32_t value) const {
  const int32_t at = location(uniform.slot, 0, uniform.name, nullptr);
  if (at >= 0) {
    glProgramUniform1i(program_.id(), at, value);
  }
}

void ShaderProgram::set(const Uniform<float>& uniform, float value) const {
  const int32_t at = location(uniform.slot, 0, uniform.name, nullptr);
  if (at >= 0) {
    glProgramUniform1f(program_.id(), at, value);
  }
}

void ShaderProgram::set(const Uniform<glm::vec2>& uniform, const glm::vec2& value) const {
  const int32_t at = location(uniform.slot, 0, uniform.name, nullptr);
  if (at >= 0) {
    glProgramUniform2fv(program_.id(), at, 1, glm::value_ptr(value));
  }
}

void ShaderProgram::set(const Uniform<glm::vec3>& uniform, const glm::vec3& value) const {
  const int32_t at = location(uniform.slot, 0, uniform.name, nullptr);
  if (at >= 0) {
    glProgramUniform3fv(program_.id(), at, 1, glm::value_ptr(value));
  }
}

void ShaderProgram::set(const Uniform<glm::mat4>& uniform, const glm::mat4& value) const {
  const int32_t at = location(uniform.slot, 0, uniform.name, nullptr);
  if (at >= 0) {
    // GL_FALSE means no transposing: glm stores matrices column by column, as GL expects them.
    glProgramUniformMatrix4fv(program_.id(), at, 1, GL_FALSE, glm::value_ptr(value));
  }
}

// Writes a single element per call, so filling an array takes one call for each index.
void ShaderProgram::set(const UniformArray<glm::vec3>& array, int32_t index, const glm::vec3& value) const {
  const int32_t at = location(array.slot, index, array.prefix, array.suffix);
  if (at >= 0) {
    glProgramUniform3fv(program_.id(), at, 1, glm::value_ptr(value));
  }
}

void ShaderProgram::set(const UniformArray<glm::mat4>& array, int32_t index, const glm::mat4& value) const {
  const int32_t at = location(array.slot, index, array.prefix, array.suffix);
  if (at >= 0) {
    glProgramUniformMatrix4fv(program_.id(), at, 1, GL_FALSE, glm::value_ptr(value));
  }
}

}  // namespace plinkastrovenor::render
