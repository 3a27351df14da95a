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
// What a software renderer gets when the scale is chosen automatically: a
// quarter of the pixels, which keeps the game playable on the processor.
inline constexpr float kSoftwareRenderScale = 0.5f;

// Whether the renderer string (GL_RENDERER) names one of Mesa's software
// renderers: llvmpipe, softpipe or swrast, in any letter case.
bool isSoftwareRenderer(std::string_view rendererName);

// kSoftwareRenderScale for a software renderer, kFullRenderScale otherwise.
float automaticRenderScale(std::string_view rendererName);

// One side of the scaled picture: the window's side times the scale,
// rounded, and never below one pixel (a window without area is never drawn).
int32_t scaledSide(int32_t windowSide, float scale);

}  // namespace plinkastrovenor::render
