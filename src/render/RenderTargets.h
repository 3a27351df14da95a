// The off-screen targets of one level (the four-output scene target and the
// two bloom ping-pong targets) and the full-screen quad the post passes draw.
#pragma once

#include <array>
#include <cstdint>

namespace plinkastrovenor::render {

class ShaderProgram;

// Scene attachments, in attachment order.
inline constexpr int32_t kSceneLitColor = 0;
inline constexpr int32_t kSceneBrightPart = 1;
inline constexpr int32_t kSceneDepthInfo = 2;
inline constexpr int32_t kSceneComposite = 3;

class RenderTargets {
 public:
  // Owns nothing; every name is 0.
  RenderTargets() = default;
  // Points the bloom-final program's "scene" at unit 0 and "bloomBlur" at
  // unit 1, then creates every target at width x height, writing
  // "Framebuffer not complete!" for each framebuffer GL turns down. Leaves
  // the default framebuffer bound.
  RenderTargets(int32_t width, int32_t height, const ShaderProgram& bloomFinalProgram);
  ~RenderTargets();
  RenderTargets(const RenderTargets&) = delete;
  RenderTargets& operator=(const RenderTargets&) = delete;
  // Moving in releases what this object held before: a level rebuild that
  // assigns fresh targets frees the previous level's.
  RenderTargets(RenderTargets&& other) noexcept;
  RenderTargets& operator=(RenderTargets&& other) noexcept;

  // Whether these targets exist at width x height.
  bool hasSize(int32_t width, int32_t height) const;

  // Readies the existing targets for a new level instead of creating
  // fresh ones of the same size: points the bloom-final program's samplers
  // at their units again and reports every framebuffer GL turns down, as
  // construction does. Every frame overwrites what the targets hold.
  void reuse(const ShaderProgram& bloomFinalProgram) const;

  // Draws the quad over the whole viewport with whatever program and
  // textures are current: attribute 0 the position, 1 the texture coordinate.
  void drawScreenQuad() const;

  uint32_t sceneFramebuffer = 0;
  std::array<uint32_t, 4> sceneTextures{};
  uint32_t sceneDepthBuffer = 0;
  std::array<uint32_t, 2> pingPongFramebuffers{};
  std::array<uint32_t, 2> pingPongTextures{};
  uint32_t quadVertexArray = 0;
  uint32_t quadBuffer = 0;

 private:
  void release() noexcept;

  int32_t width_ = 0;
  int32_t height_ = 0;
};

}  // namespace plinkastrovenor::render
