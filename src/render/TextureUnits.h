// The texture unit each drawing binds its inputs to. Every pass binds its
// own textures where it draws, so units are shared between passes, never
// handed out for the life of a texture.
#pragma once

#include <cstdint>

namespace plinkastrovenor::render {

// A mesh's colour texture, read by the lit, light-box and texture programs
// as "colorTexture".
inline constexpr int32_t kColorTextureUnit = 0;
// The sky's cube map ("skybox").
inline constexpr int32_t kSkyUnit = 0;
// The blur's source image (the blur program reads unit 0 by its binding).
inline constexpr int32_t kBlurSourceUnit = 0;
// The composite's inputs: the lit colour ("scene") and the blur ("bloomBlur").
inline constexpr int32_t kCompositeSceneUnit = 0;
inline constexpr int32_t kCompositeBloomUnit = 1;
// The motion blur's inputs: the depth information ("depth") and the
// composite ("scene").
inline constexpr int32_t kMotionDepthUnit = 2;
inline constexpr int32_t kMotionSceneUnit = 3;
// The picture scaled up to the window (the upscale program reads unit 0 by
// its binding).
inline constexpr int32_t kUpscaleSourceUnit = 0;

}  // namespace plinkastrovenor::render
