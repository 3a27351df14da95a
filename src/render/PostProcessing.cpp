// Bloom and motion-blur passes over the render targets.
#include "render/PostProcessing.h"

#include <GL/glew.h>

#include <array>

#include "render/RenderTargets.h"
#include "render/ShaderProgram.h"
#include "render/TextureUnits.h"

namespace plinkastrovenor::render {

namespace {

void bindTexture(int32_t unit, uint32_t texture) {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, texture);
}

// The window's depth, for the HUD's test. It comes packed with a stencil
// that nothing uses: clearing both is one plain fill, where the depth alone
// must keep every stencil byte, three times as long on a software renderer.
void clearWindowDepth() { glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); }

}  // namespace

void blurBrightPart(const RenderTargets& targets, const ShaderProgram& downsampleProgram,
                    const ShaderProgram& blurProgram) {
  // The glow is wide and soft, so a quarter of the pixels carry it as well
  // as all of them would; on a software renderer the full-size blur was
  // most of the frame.
  std::array<GLint, 4> viewport{};
  glGetIntegerv(GL_VIEWPORT, viewport.data());
  glViewport(0, 0, targets.drawnBloomWidth(), targets.drawnBloomHeight());
  downsampleProgram.use();
  downsampleProgram.set(kRegion, targets.drawnRegion());
  glBindFramebuffer(GL_FRAMEBUFFER, targets.pingPongFramebuffers[0].id());
  bindTexture(kBlurSourceUnit, targets.sceneTextures[kSceneBrightPart].id());
  targets.drawScreenQuad();

  blurProgram.use();
  blurProgram.set(kRegion, targets.drawnBloomRegion());
  for (const int32_t horizontal : {1, 0}) {
    // Horizontal: texture 0 into target 1; vertical: back into target 0.
    const auto into = static_cast<size_t>(horizontal);
    glBindFramebuffer(GL_FRAMEBUFFER, targets.pingPongFramebuffers[into].id());
    blurProgram.set(kHorizontal, horizontal);
    bindTexture(kBlurSourceUnit, targets.pingPongTextures[1 - into].id());
    targets.drawScreenQuad();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void compositeBloom(const RenderTargets& targets, const ShaderProgram& bloomFinalProgram,
                    const core::RenderSettings& settings) {
  glBindFramebuffer(GL_FRAMEBUFFER, targets.sceneFramebuffer.id());
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  bloomFinalProgram.use();
  bindTexture(kCompositeSceneUnit, targets.sceneTextures[kSceneLitColor].id());
  // With bloom off the unit must be empty so "bloomBlur" reads black
  // instead of the last frame's blur.
  bindTexture(kCompositeBloomUnit, settings.bloom ? targets.pingPongTextures[0].id() : 0);
  bloomFinalProgram.set(kBloom, 1);
  bloomFinalProgram.set(kExposure, 1.0f);
  bloomFinalProgram.set(kRegion, targets.drawnRegion());
  bloomFinalProgram.set(kBloomRegion, targets.drawnBloomRegion());

  // A fragment shader that leaves an enabled draw buffer unwritten leaves it
  // undefined (llvmpipe clears it), and the motion blur still needs the
  // depth information, so only attachment 3 is enabled for this pass.
  const GLenum compositeOnly[] = {GL_NONE, GL_NONE, GL_NONE, GL_COLOR_ATTACHMENT3};
  glDrawBuffers(4, compositeOnly);
  // The quad sits at depth 0.5, in front of the scene's depth only for
  // geometry farther than 0.2 units; nothing may keep the composite out.
  const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
  glDisable(GL_DEPTH_TEST);
  targets.drawScreenQuad();
  if (depthTest == GL_TRUE) {
    glEnable(GL_DEPTH_TEST);
  }
  useSceneDrawBuffers();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

MotionBlurSettings motionBlurSettings(float boost, bool motionBlurOn) {
  if (!motionBlurOn) {
    return {1, 0.1f};
  }
  return {static_cast<int32_t>(boost * 6.0f + 1.0f), boost * 0.05f};
}

void applyBloom(const RenderTargets& targets, const ShaderProgram& downsampleProgram,
                const ShaderProgram& blurProgram, const ShaderProgram& bloomFinalProgram,
                const core::RenderSettings& settings) {
  blurBrightPart(targets, downsampleProgram, blurProgram);
  compositeBloom(targets, bloomFinalProgram, settings);
}

void applyMotionBlur(const RenderTargets& targets, const ShaderProgram& motionBlurProgram,
                     const glm::mat4& viewProjectInverse, const glm::mat4& prevViewProject,
                     const core::RenderSettings& settings, float boost, float hitFlash) {
  glBindFramebuffer(GL_FRAMEBUFFER, targets.outputFramebuffer());
  // The quad writes every pixel's colour, so only the window's depth is
  // cleared, for the HUD's test against the quad; the picture to scale up
  // has no depth.
  if (!targets.scalesUp()) {
    clearWindowDepth();
  }

  motionBlurProgram.use();
  motionBlurProgram.set(kViewProjectInverse, viewProjectInverse);
  motionBlurProgram.set(kPrevViewProject, prevViewProject);
  const MotionBlurSettings blur = motionBlurSettings(boost, settings.motionBlur);
  motionBlurProgram.set(kNumSamples, blur.numSamples);
  motionBlurProgram.set(kStrength, blur.strength);
  motionBlurProgram.set(kHitFlash, hitFlash);
  motionBlurProgram.set(kDepth, kMotionDepthUnit);
  motionBlurProgram.set(kScene, kMotionSceneUnit);
  motionBlurProgram.set(kRegion, targets.drawnRegion());
  bindTexture(kMotionDepthUnit, targets.sceneTextures[kSceneDepthInfo].id());
  bindTexture(kMotionSceneUnit, targets.sceneTextures[kSceneComposite].id());
  targets.drawScreenQuad();
}

void upscaleToWindow(const RenderTargets& targets, const ShaderProgram& upscaleProgram, int32_t windowWidth,
                     int32_t windowHeight) {
  if (!targets.scalesUp()) {
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  // The HUD and the menu test against the window's depth, which the quad
  // leaves as cleared; it writes every colour pixel. A pass of our own
  // rather than a linear blit: a software renderer builds its blit program
  // afresh at every start, which cost a sixth of the start.
  clearWindowDepth();
  const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
  glDisable(GL_DEPTH_TEST);
  upscaleProgram.use();
  upscaleProgram.set(kRegion, targets.drawnRegion());
  bindTexture(kUpscaleSourceUnit, targets.upscaleTexture.id());
  targets.drawScreenQuad();
  if (depthTest == GL_TRUE) {
    glEnable(GL_DEPTH_TEST);
  }
}

}  // namespace plinkastrovenor::render
