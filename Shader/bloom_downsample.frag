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

void main() {
  vec2 quarter = 0.75 / vec2(textureSize(image, 0));
  vec3 sum = texture(image, screenCoord + vec2(-quarter.x, -quarter.y)).rgb +
             texture(image, screenCoord + vec2(quarter.x, -quarter.y)).rgb +
             texture(image, screenCoord + vec2(-quarter.x, quarter.y)).rgb +
             texture(image, screenCoord + vec2(quarter.x, quarter.y)).rgb;
  reduced = vec4(0.25 * sum, 1.0);
}
