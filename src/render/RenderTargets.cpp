// Creating, releasing and drawing with the render targets and the quad.
#include "render/RenderTargets.h"

#include <GL/glew.h>

#include <algorithm>
#include <iostream>

#include "render/ShaderProgram.h"
#include "render/TextureUnits.h"

namespace plinkastrovenor::render {

namespace {

// x, y, z, u, v per corner, as a triangle strip over the whole viewport.
constexpr float kQuadVertices[] = {
    -1.0f, 1.0f,  0.0f, 0.0f, 1.0f,  //
    -1.0f, -1.0f, 0.0f, 0.0f, 0.0f,  //
    1.0f,  1.0f,  0.0f, 1.0f, 1.0f,  //
    1.0f,  -1.0f, 0.0f, 1.0f, 0.0f,  //
};
constexpr GLsizei kQuadStride = 5 * sizeof(float);
constexpr size_t kQuadUvOffset = 3 * sizeof(float);

// Level 0 of the bound framebuffer's colour attachment `attachment`: a
// linear, edge-clamped image with no initial data, so that reads at the
// picture's edge take its own edge, not the far side.
void attachTexture(const GlTexture& texture, int32_t width, int32_t height, GLenum attachment,
                   GLint internalFormat) {
  glBindTexture(GL_TEXTURE_2D, texture.id());
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture.id(), 0);
}

// The same as a half-float image: the scene and its effects keep values
// above 1 until the composite maps them into the window's range.
void attachFloatTexture(const GlTexture& texture, int32_t width, int32_t height, GLenum attachment) {
  attachTexture(texture, width, height, attachment, GL_RGBA16F);
}

// An incomplete target is only reported; the frame is drawn regardless.
void reportIfIncomplete() {
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    std::cout << "Framebuffer not complete!" << std::endl;
  }
}

void pointCompositeSamplers(const ShaderProgram& bloomFinalProgram) {
  bloomFinalProgram.use();
  bloomFinalProgram.set(kScene, kCompositeSceneUnit);
  bloomFinalProgram.set(kBloomBlur, kCompositeBloomUnit);
}

}  // namespace

// ---- life -------------------------------------------------------------------

RenderTargets::RenderTargets(int32_t width, int32_t height, const ShaderProgram& bloomFinalProgram,
                             bool upscaled)
    : width_(width), height_(height), drawnWidth_(width), drawnHeight_(height), intoWindow_(!upscaled) {
  pointCompositeSamplers(bloomFinalProgram);

  sceneFramebuffer = GlFramebuffer::create();
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer.id());
  for (size_t i = 0; i < sceneTextures.size(); ++i) {
    sceneTextures[i] = GlTexture::create();
    attachFloatTexture(sceneTextures[i], width, height,
                       GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i));
  }
  sceneDepthBuffer = GlRenderbuffer::create();
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepthBuffer.id());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                            sceneDepthBuffer.id());
  useSceneDrawBuffers();
  reportIfIncomplete();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  for (size_t i = 0; i < pingPongFramebuffers.size(); ++i) {
    pingPongFramebuffers[i] = GlFramebuffer::create();
    pingPongTextures[i] = GlTexture::create();
    glBindFramebuffer(GL_FRAMEBUFFER, pingPongFramebuffers[i].id());
    attachFloatTexture(pingPongTextures[i], bloomSide(width), bloomSide(height), GL_COLOR_ATTACHMENT0);
    reportIfIncomplete();
  }
  if (upscaled) {
    // Eight bits a channel, as the window has: the picture is final here.
    upscaleFramebuffer = GlFramebuffer::create();
    upscaleTexture = GlTexture::create();
    glBindFramebuffer(GL_FRAMEBUFFER, upscaleFramebuffer.id());
    // The window's edge pixels read the picture's own edge, not the far side.
    attachTexture(upscaleTexture, width, height, GL_COLOR_ATTACHMENT0, GL_RGBA8);
    reportIfIncomplete();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);

  // The quad is uploaded and described once; every pass only binds it.
  quadVertexArray = GlVertexArray::create();
  quadBuffer = GlBuffer::create();
  glBindVertexArray(quadVertexArray.id());
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer.id());
  glBufferData(GL_ARRAY_BUFFER, sizeof kQuadVertices, kQuadVertices, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kQuadStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kQuadStride, reinterpret_cast<const void*>(kQuadUvOffset));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

int32_t bloomSide(int32_t sceneSide) { return (sceneSide + 1) / 2; }

// ---- reuse ------------------------------------------------------------------

bool RenderTargets::hasSize(int32_t width, int32_t height) const {
  return sceneFramebuffer && width_ == width && height_ == height;
}

void RenderTargets::reuse(const ShaderProgram& bloomFinalProgram) const {
  pointCompositeSamplers(bloomFinalProgram);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer.id());
  reportIfIncomplete();
  for (const GlFramebuffer& framebuffer : pingPongFramebuffers) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.id());
    reportIfIncomplete();
  }
  if (upscaled()) {
    glBindFramebuffer(GL_FRAMEBUFFER, upscaleFramebuffer.id());
    reportIfIncomplete();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// ---- the drawn part ---------------------------------------------------------

void RenderTargets::drawAt(int32_t width, int32_t height, bool intoWindow) {
  drawnWidth_ = std::clamp(width, 1, std::max(width_, 1));
  drawnHeight_ = std::clamp(height, 1, std::max(height_, 1));
  const bool whole = drawnWidth_ == width_ && drawnHeight_ == height_;
  intoWindow_ = !upscaled() || (intoWindow && whole);
}

glm::vec2 RenderTargets::drawnRegion() const {
  if (drawnWidth_ == width_ && drawnHeight_ == height_) {
    return glm::vec2(1.0f);
  }
  return glm::vec2(static_cast<float>(drawnWidth_) / static_cast<float>(width_),
                   static_cast<float>(drawnHeight_) / static_cast<float>(height_));
}

glm::vec2 RenderTargets::drawnBloomRegion() const {
  if (drawnBloomWidth() == bloomWidth() && drawnBloomHeight() == bloomHeight()) {
    return glm::vec2(1.0f);
  }
  return glm::vec2(static_cast<float>(drawnBloomWidth()) / static_cast<float>(bloomWidth()),
                   static_cast<float>(drawnBloomHeight()) / static_cast<float>(bloomHeight()));
}

// ---- drawing ----------------------------------------------------------------

void useSceneDrawBuffers() {
  // Attachment 3 stays off: no scene program writes it, and an enabled
  // buffer a shader leaves unwritten still costs a write per fragment (the
  // driver fills it); the composite alone writes it, whole.
  const GLenum drawBuffers[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT2, GL_NONE};
  glDrawBuffers(4, drawBuffers);
}

void RenderTargets::drawScreenQuad() const {
  glBindVertexArray(quadVertexArray.id());
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
}

}  // namespace plinkastrovenor::render
