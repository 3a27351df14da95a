// How large the scene and its effects are drawn against the window: a
// fraction of the window's size in each direction, scaled up to the window
// afterwards, and the choice of that fraction for a renderer.
#pragma once

#include <cstdint>
#include <string_view>

namespace plinkastrovenor::render {

// The scale bounds: 1 draws every pass at the window's size; a quarter is
// as small as the picture stays readable.
inline constexpr float kSmallestRenderScale = 0.25f;
inline constexpr float kFullRenderScale = 1.0f;

// Whether the renderer string (GL_RENDERER) names one of Mesa's software
// renderers: llvmpipe, softpipe or swrast, in any letter case.
bool isSoftwareRenderer(std::string_view rendererName);

// How much memory the render targets of one window may take: enough for
// every pass at full scale up to a 4K window; a larger one draws its scene
// smaller (see largestScaleWithin).
inline constexpr int64_t kRenderTargetBudgetBytes = int64_t{512} << 20;

// The bytes of render targets for a scene of width x height pixels: four
// half-float colour images, the depth, the half-size bloom pair and the
// eight-bit picture scaled up to the window.
int64_t renderTargetBytes(int32_t width, int32_t height);

// The largest render scale, at most 1, whose targets for a window of the
// given size take no more than budgetBytes. May lie below
// kSmallestRenderScale for a huge window; never below a single pixel's worth.
float largestScaleWithin(int64_t budgetBytes, int32_t windowWidth, int32_t windowHeight);

// One side of the scaled picture: the window's side times the scale,
// rounded, and never below one pixel (a window without area is never drawn).
int32_t scaledSide(int32_t windowSide, float scale);

}  // namespace plinkastrovenor::render
