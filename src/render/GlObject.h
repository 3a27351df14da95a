// Owners of GL objects: one owner per object, never copied, the delete call
// in the destructor. A moved-from owner is empty and deletes nothing, so an
// empty owner makes no GL call at all.
#pragma once

#include <cstdint>
#include <utility>

namespace plinkastrovenor::render {

// How one kind of GL object is made and deleted (GlObject.cpp), kept out of
// this header so that it does not pull GL's declarations into every includer.
struct GlBufferKind {
  static uint32_t create();
  static void destroy(uint32_t id);
};
struct GlVertexArrayKind {
  static uint32_t create();
  static void destroy(uint32_t id);
};
struct GlTextureKind {
  static uint32_t create();
  static void destroy(uint32_t id);
};
struct GlFramebufferKind {
  static uint32_t create();
  static void destroy(uint32_t id);
};
struct GlRenderbufferKind {
  static uint32_t create();
  static void destroy(uint32_t id);
};
struct GlProgramKind {
  static uint32_t create();
  static void destroy(uint32_t id);
};
struct GlShaderKind {
  static uint32_t create(uint32_t stage);  // GL_VERTEX_SHADER, GL_FRAGMENT_SHADER, ...
  static void destroy(uint32_t id);
};

template <typename Kind>
class GlObject {
 public:
  // Empty: owns nothing until a created object is moved in.
  GlObject() = default;
  ~GlObject() { reset(); }
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;
  GlObject(GlObject&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  GlObject& operator=(GlObject&& other) noexcept {
    if (this != &other) {
      reset();
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }

  // A new GL object of this kind (empty when the driver hands out none);
  // shaders take their stage.
  template <typename... Arguments>
  static GlObject create(Arguments... arguments) {
    return GlObject(Kind::create(arguments...));
  }

  // The GL name; 0 when empty.
  uint32_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

  // Deletes the object now; the owner is empty afterwards.
  void reset() {
    if (id_ != 0) {
      Kind::destroy(std::exchange(id_, 0));
    }
  }

 private:
  explicit GlObject(uint32_t id) : id_(id) {}

  uint32_t id_ = 0;
};

using GlBuffer = GlObject<GlBufferKind>;
using GlVertexArray = GlObject<GlVertexArrayKind>;
using GlTexture = GlObject<GlTextureKind>;
using GlFramebuffer = GlObject<GlFramebufferKind>;
using GlRenderbuffer = GlObject<GlRenderbufferKind>;
using GlProgram = GlObject<GlProgramKind>;
using GlShader = GlObject<GlShaderKind>;

}  // namespace plinkastrovenor::render
