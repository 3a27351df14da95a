#version 430 core
// One pass of the bloom blur over the half-size image on texture unit 0: a
// Gaussian of three texels' deviation (six of the scene's pixels) along the
// pass's axis, "horizontal" 1 or 0. Two passes, one per axis, give the whole
// round glow, which falls off smoothly to nothing some sixteen of the
// scene's pixels out.
//
// The seventeen texels from -8 to 8 are read with nine filtered fetches: a
// fetch placed between two texels, at the point their weights balance, reads
// both in their right proportion (the targets filter linearly and clamp at
// the edges). Weights come from exp(-k^2 / 18) and sum to one, so a flat
// image stays flat and nothing drifts.

in vec2 screenCoord;

layout(location = 0) out vec4 blurred;

// Nothing sets this sampler: it reads unit 0.
layout(binding = 0) uniform sampler2D image;
uniform int horizontal;
// The part of the image that holds the picture (see blur.vert): fetches stay
// within it, as the edge clamp keeps them within the whole image.
uniform vec2 region;

// The centre texel, then four pairs (1, 2), (3, 4), (5, 6), (7, 8) either side.
const float kOffsets[5] = float[](0.0, 1.4584295, 3.4039848, 5.3518058, 7.3029407);
const float kWeights[5] = float[](0.1335712, 0.2333084, 0.1359278, 0.0513832, 0.0125950);

void main() {
  vec2 texel = 1.0 / vec2(textureSize(image, 0));
  vec2 step = horizontal != 0 ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
  vec2 lowest = 0.5 * texel;
  vec2 highest = region - 0.5 * texel;
  vec3 sum = kWeights[0] * texture(image, screenCoord).rgb;
  for (int i = 1; i < 5; ++i) {
    vec2 offset = step * kOffsets[i];
    sum += kWeights[i] * (texture(image, clamp(screenCoord + offset, lowest, highest)).rgb +
                          texture(image, clamp(screenCoord - offset, lowest, highest)).rgb);
  }
  blurred = vec4(sum, 1.0);
}
