#version 430 core
// First step of the bloom: the bright part, read at the scene's size, is
// filtered down to the blur targets' half size. Four filtered fetches, each
// three quarters of a source texel off the centre along both axes, weigh
// the 4 x 4 source texels around each half-size texel (1 3 3 1) along each
// axis: unlike a plain 2 x 2 average, this keeps a single bright texel's
// glow centred on it, whichever texel of the pair it is, and cannot drop a
// bright texel between two samples.

in vec2 screenCoord;

layout(location = 0) out vec4 reduced;

// Nothing sets this sampler: it reads unit 0 (the scene's bright part).
layout(binding = 0) uniform sampler2D image;
// The part of the image that holds the picture (see blur.vert): fetches stay
// within it, as the edge clamp keeps them within the whole image.
uniform vec2 region;

vec3 fetch(vec2 at, vec2 halfTexel) { return texture(image, clamp(at, halfTexel, region - halfTexel)).rgb; }

void main() {
  vec2 texel = 1.0 / vec2(textureSize(image, 0));
  vec2 quarter = 0.75 * texel;
  vec2 halfTexel = 0.5 * texel;
  vec3 sum = fetch(screenCoord + vec2(-quarter.x, -quarter.y), halfTexel) +
             fetch(screenCoord + vec2(quarter.x, -quarter.y), halfTexel) +
             fetch(screenCoord + vec2(-quarter.x, quarter.y), halfTexel) +
             fetch(screenCoord + vec2(quarter.x, quarter.y), halfTexel);
  reduced = vec4(0.25 * sum, 1.0);
}
