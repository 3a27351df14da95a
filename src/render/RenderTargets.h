// The off-screen targets of one level (the four-output scene target, the
// two half-size bloom ping-pong targets and, when the scene is drawn smaller than the
// window, the picture that is scaled up to it) and the full-screen quad the
// post passes draw.
#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

#include "render/GlObject.h"

namespace plinkastrovenor::render {

class ShaderProgram;

// Scene attachments, in attachment order.
inline constexpr int32_t kSceneLitColor = 0;
inline constexpr int32_t kSceneBrightPart = 1;
inline constexpr int32_t kSceneDepthInfo = 2;
inline constexpr int32_t kSceneComposite = 3;

// A side of the bloom blur's targets for a scene target's side: half of
// it, rounded up, so every scene pixel has a blur texel to take from.
int32_t bloomSide(int32_t sceneSide);

// Sets the bound scene framebuffer's draw buffers for the scene pass:
// attachments 0 to 2 (lit colour, bright part, depth information).
void useSceneDrawBuffers();

class RenderTargets {
 public:
  // Owns nothing.
  RenderTargets() = default;
  // Points the bloom-final program's "scene" at unit 0 and "bloomBlur" at
  // unit 1, then creates the scene target at width x height and the
  // ping-pong targets at half that (bloomSide), writing
  // "Framebuffer not complete!" for each framebuffer GL turns down. With
  // `upscaled` the motion blur draws into a picture of the scene's size, which
  // upscaleToWindow scales up to the window; without, it draws straight into
  // the window. Leaves the default framebuffer bound.
  RenderTargets(int32_t width, int32_t height, const ShaderProgram& bloomFinalProgram,
                bool upscaled = false);
  // Moving in releases what this object held before: a level rebuild that
  // assigns fresh targets frees the previous level's. Never copied.
  RenderTargets(RenderTargets&& other) noexcept = default;
  RenderTargets& operator=(RenderTargets&& other) noexcept = default;

  // Whether these targets exist at width x height.
  bool hasSize(int32_t width, int32_t height) const;
  // The size the targets were made at.
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  // The ping-pong targets' size: bloomSide of the scene's.
  int32_t bloomWidth() const { return bloomSide(width_); }
  int32_t bloomHeight() const { return bloomSide(height_); }
  // Whether there is a picture to draw at the targets' size and scale up to
  // the window afterwards.
  bool upscaled() const { return static_cast<bool>(upscaleFramebuffer); }

  // Draws the following frames into the lower left width x height of the
  // targets (held to 1 up to their size), the bloom into bloomSide of that:
  // the render scale changes without new targets. With intoWindow (only
  // for a picture of the targets' full size) the motion blur draws straight
  // into the window; otherwise into the picture that is scaled up. New
  // targets draw into the whole of themselves, into the window unless
  // upscaled.
  void drawAt(int32_t width, int32_t height, bool intoWindow);
  int32_t drawnWidth() const { return drawnWidth_; }
  int32_t drawnHeight() const { return drawnHeight_; }
  int32_t drawnBloomWidth() const { return bloomSide(drawnWidth_); }
  int32_t drawnBloomHeight() const { return bloomSide(drawnHeight_); }
  // The drawn part as a fraction of the targets' size, for the passes that
  // read them ("region", "bloomRegion"): (1, 1) when the whole is drawn.
  glm::vec2 drawnRegion() const;
  glm::vec2 drawnBloomRegion() const;
  // Whether the drawn picture is scaled up to the window after the motion
  // blur, rather than drawn into it.
  bool scalesUp() const { return upscaled() && !intoWindow_; }
  // Where the motion blur draws: the picture to scale up, or the window (0).
  uint32_t outputFramebuffer() const { return scalesUp() ? upscaleFramebuffer.id() : 0; }

  // Readies the existing targets for a new level instead of creating
  // fresh ones of the same size: points the bloom-final program's samplers
  // at their units again and reports every framebuffer GL turns down, as
  // construction does. Every frame overwrites what the targets hold.
  void reuse(const ShaderProgram& bloomFinalProgram) const;

  // Draws the quad over the whole viewport with whatever program and
  // textures are current: attribute 0 the position, 1 the texture coordinate.
  void drawScreenQuad() const;

  GlFramebuffer sceneFramebuffer;
  std::array<GlTexture, 4> sceneTextures;
  GlRenderbuffer sceneDepthBuffer;
  std::array<GlFramebuffer, 2> pingPongFramebuffers;
  std::array<GlTexture, 2> pingPongTextures;
  // Only when upscaled: the finished picture at the targets' size.
  GlFramebuffer upscaleFramebuffer;
  GlTexture upscaleTexture;
  GlVertexArray quadVertexArray;
  GlBuffer quadBuffer;

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t drawnWidth_ = 0;
  int32_t drawnHeight_ = 0;
  bool intoWindow_ = true;
};

}  // namespace plinkastrovenor::render
