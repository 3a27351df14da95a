// Creating, releasing and drawing with the render targets and the quad.
#include "render/RenderTargets.h"

#include <GL/glew.h>

#include <iostream>
#include <utility>

#include "render/ShaderProgram.h"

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
// linear, edge-clamped half-float image with no initial data.
void attachFloatTexture(uint32_t texture, int32_t width, int32_t height, GLenum attachment) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGB, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, 0);
}

// An incomplete target is only reported; the frame is drawn regardless.
void reportIfIncomplete() {
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    std::cout << "Framebuffer not complete!" << std::endl;
  }
}

void pointCompositeSamplers(const ShaderProgram& bloomFinalProgram) {
  bloomFinalProgram.use();
  bloomFinalProgram.setInt("scene", 0);
  bloomFinalProgram.setInt("bloomBlur", 1);
}

}  // namespace

// ---- life -------------------------------------------------------------------

RenderTargets::RenderTargets(int32_t width, int32_t height, const ShaderProgram& bloomFinalProgram)
    : width_(width), height_(height) {
  pointCompositeSamplers(bloomFinalProgram);

  glGenFramebuffers(1, &sceneFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
  glGenTextures(static_cast<GLsizei>(sceneTextures.size()), sceneTextures.data());
  for (size_t i = 0; i < sceneTextures.size(); ++i) {
    attachFloatTexture(sceneTextures[i], width, height,
                       GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i));
  }
  glGenRenderbuffers(1, &sceneDepthBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepthBuffer);
  const GLenum drawBuffers[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT2,
                                GL_COLOR_ATTACHMENT3};
  glDrawBuffers(4, drawBuffers);
  reportIfIncomplete();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  glGenFramebuffers(static_cast<GLsizei>(pingPongFramebuffers.size()), pingPongFramebuffers.data());
  glGenTextures(static_cast<GLsizei>(pingPongTextures.size()), pingPongTextures.data());
  for (size_t i = 0; i < pingPongFramebuffers.size(); ++i) {
    glBindFramebuffer(GL_FRAMEBUFFER, pingPongFramebuffers[i]);
    attachFloatTexture(pingPongTextures[i], width, height, GL_COLOR_ATTACHMENT0);
    reportIfIncomplete();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenVertexArrays(1, &quadVertexArray);
  glGenBuffers(1, &quadBuffer);
}

RenderTargets::~RenderTargets() { release(); }

RenderTargets::RenderTargets(RenderTargets&& other) noexcept
    : sceneFramebuffer(std::exchange(other.sceneFramebuffer, 0)),
      sceneTextures(std::exchange(other.sceneTextures, {})),
      sceneDepthBuffer(std::exchange(other.sceneDepthBuffer, 0)),
      pingPongFramebuffers(std::exchange(other.pingPongFramebuffers, {})),
      pingPongTextures(std::exchange(other.pingPongTextures, {})),
      quadVertexArray(std::exchange(other.quadVertexArray, 0)),
      quadBuffer(std::exchange(other.quadBuffer, 0)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

RenderTargets& RenderTargets::operator=(RenderTargets&& other) noexcept {
  if (this != &other) {
    release();
    sceneFramebuffer = std::exchange(other.sceneFramebuffer, 0);
    sceneTextures = std::exchange(other.sceneTextures, {});
    sceneDepthBuffer = std::exchange(other.sceneDepthBuffer, 0);
    pingPongFramebuffers = std::exchange(other.pingPongFramebuffers, {});
    pingPongTextures = std::exchange(other.pingPongTextures, {});
    quadVertexArray = std::exchange(other.quadVertexArray, 0);
    quadBuffer = std::exchange(other.quadBuffer, 0);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
  }
  return *this;
}

// GL ignores the name 0, so a moved-from or empty object releases nothing.
void RenderTargets::release() noexcept {
  glDeleteFramebuffers(1, &sceneFramebuffer);
  glDeleteTextures(static_cast<GLsizei>(sceneTextures.size()), sceneTextures.data());
  glDeleteRenderbuffers(1, &sceneDepthBuffer);
  glDeleteFramebuffers(static_cast<GLsizei>(pingPongFramebuffers.size()),
                       pingPongFramebuffers.data());
  glDeleteTextures(static_cast<GLsizei>(pingPongTextures.size()), pingPongTextures.data());
  glDeleteVertexArrays(1, &quadVertexArray);
  glDeleteBuffers(1, &quadBuffer);
  sceneFramebuffer = 0;
  sceneTextures = {};
  sceneDepthBuffer = 0;
  pingPongFramebuffers = {};
  pingPongTextures = {};
  quadVertexArray = 0;
  quadBuffer = 0;
  width_ = 0;
  height_ = 0;
}

// ---- reuse ------------------------------------------------------------------

bool RenderTargets::hasSize(int32_t width, int32_t height) const {
  return sceneFramebuffer != 0 && width_ == width && height_ == height;
}

void RenderTargets::reuse(const ShaderProgram& bloomFinalProgram) const {
  pointCompositeSamplers(bloomFinalProgram);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
  reportIfIncomplete();
  for (uint32_t framebuffer : pingPongFramebuffers) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    reportIfIncomplete();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// ---- drawing ----------------------------------------------------------------

void RenderTargets::drawScreenQuad() const {
  glBindVertexArray(quadVertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof kQuadVertices, kQuadVertices, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kQuadStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kQuadStride,
                        reinterpret_cast<const void*>(kQuadUvOffset));
  glBindVertexArray(quadVertexArray);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
}

}  // namespace plinkastrovenor::render
