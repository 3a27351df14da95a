// Owners of GL objects: one owner per object, never copied, the delete call
// in the destructor. A moved-from owner is empty and deletes nothing, so an
// empty owner makes no GL call at all.
#pragma once

#include <cstdint>
#include <utility>

namespace plinkastrovenor::render {

// The kinds of GL object, each made and deleted by its own calls
// (GlObject.cpp, kept out of this header so that it does not pull GL's
// declarations into every includer).
enum class GlKind { kBuffer, kVertexArray, kTexture, kFramebuffer, kRenderbuffer, kProgram, kShader };

// A new object of the kind; a shader takes its stage (GL_VERTEX_SHADER, ...).
uint32_t createGlObject(GlKind kind, uint32_t shaderStage = 0);
void deleteGlObject(GlKind kind, uint32_t id);

template <GlKind kKind>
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
  static GlObject create(uint32_t shaderStage = 0) { return GlObject(createGlObject(kKind, shaderStage)); }

  // The GL name; 0 when empty.
  uint32_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

  // Deletes the object now; the owner is empty afterwards.
  void reset() {
    if (id_ != 0) {
      deleteGlObject(kKind, std::exchange(id_, 0));
    }
  }

 private:
  explicit GlObject(uint32_t id) : id_(id) {}

  uint32_t id_ = 0;
};

using GlBuffer = GlObject<GlKind::kBuffer>;
using GlVertexArray = GlObject<GlKind::kVertexArray>;
using GlTexture = GlObject<GlKind::kTexture>;
using GlFramebuffer = GlObject<GlKind::kFramebuffer>;
using GlRenderbuffer = GlObject<GlKind::kRenderbuffer>;
using GlProgram = GlObject<GlKind::kProgram>;
using GlShader = GlObject<GlKind::kShader>;

}  // namespace plinkastrovenor::render
