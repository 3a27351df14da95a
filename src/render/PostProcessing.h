// The two full-screen effects after the scene pass: bloom (blur of the bright
// part plus the composite into the scene target's attachment 3) and the
// camera motion blur from the composite into the window.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "core/RenderSettings.h"

namespace plinkastrovenor::render {

class RenderTargets;
class ShaderProgram;

// The bloom's passes before the composite, all at the ping-pong targets'
// half size: the bright part filtered down, then blurred along x, then y.
inline constexpr int32_t kBloomBlurPasses = 3;

// What the motion-blur pass is told for a boost level and the F7 toggle.
struct MotionBlurSettings {
  int32_t numSamples = 1;
  float strength = 0.0f;
};

// On: boost x 6 + 1 samples (truncated) at strength boost x 0.05. Off: one
// sample, which copies the composite whatever the strength.
MotionBlurSettings motionBlurSettings(float boost, bool motionBlurOn);

// The two halves of applyBloom, for measuring them apart: the bright part
// filtered down to half size (downsampleProgram) and blurred along x and
// then y (blurProgram), the result in ping-pong texture 0; and the
// composite of the lit colour and (with the settings' bloom on) the blur, scaled up with
// linear filtering, into attachment 3. Both enter and leave with the
// default framebuffer bound and the viewport at the targets' size.
void blurBrightPart(const RenderTargets& targets, const ShaderProgram& downsampleProgram,
                    const ShaderProgram& blurProgram);
void compositeBloom(const RenderTargets& targets, const ShaderProgram& bloomFinalProgram,
                    const core::RenderSettings& settings);

// The blur of the bright part, then the composite into attachment 3,
// adding the blur only with the settings' bloom on. Attachments 0 to 2 come
// out unchanged. Entered and left with the default framebuffer bound and
// the viewport at the targets' size.
void applyBloom(const RenderTargets& targets, const ShaderProgram& downsampleProgram,
                const ShaderProgram& blurProgram, const ShaderProgram& bloomFinalProgram,
                const core::RenderSettings& settings);

// Draws the composite into the targets' output (the window, whose depth it
// clears, or the picture to scale up), smeared along the
// camera's motion from prevViewProject to this frame as the settings'
// motion blur and the boost level say (the player's own ship stays sharp), and tinted red
// by hitFlash (0 to 1) after a life is lost.
void applyMotionBlur(const RenderTargets& targets, const ShaderProgram& motionBlurProgram,
                     const glm::mat4& viewProjectInverse, const glm::mat4& prevViewProject,
                     const core::RenderSettings& settings, float boost, float hitFlash = 0.0f);

// For upscaled targets: clears the window's depth, fills the window with
// the finished picture scaled up with linear filtering (upscaleProgram),
// and sets the viewport to the window's size. Does nothing for targets of
// the window's size, whose motion blur drew into the window itself.
void upscaleToWindow(const RenderTargets& targets, const ShaderProgram& upscaleProgram, int32_t windowWidth,
                     int32_t windowHeight);

}  // namespace plinkastrovenor::render
