#version 430 core
// One pass of the bloom blur over the image on texture unit 0. "passIndex"
// counts the passes of a frame from 0; "horizontal" alternates 1, 0, 1, ...
//
// The first four passes each take one linear fetch half a texel off the
// centre diagonally, which averages a 2x2 block; they alternate between the
// block down-right and the block up-left, so they add up to a centred
// (1 4 6 4 1) binomial along both axes. Every later pass averages the two
// texels at equal distance either side along its axis, one pair of passes
// reaching farther than the one before (1, 1, 2, 2, 3, 4 texels). Together
// they spread a bright texel over a near-Gaussian of about six texels'
// deviation, visible some fifteen texels out, centred and smooth: the
// binomial fills the gaps between the spread taps. Two unfiltered fetches
// cost a software renderer hardly more than one filtered fetch, and the
// blur passes are most of the frame there.

in vec2 screenCoord;

layout(location = 0) out vec4 blurred;

// Nothing sets this sampler: it reads unit 0.
layout(binding = 0) uniform sampler2D image;
uniform int horizontal;
uniform int passIndex;

const int kBlockPasses = 4;
const int kReach[6] = int[](1, 1, 2, 2, 3, 4);

void main() {
  if (passIndex < kBlockPasses) {
    vec2 halfTexel = 0.5 / vec2(textureSize(image, 0));
    vec2 offset = passIndex % 2 == 0 ? halfTexel : -halfTexel;
    blurred = vec4(texture(image, screenCoord + offset).rgb, 1.0);
    return;
  }
  ivec2 last = textureSize(image, 0) - 1;
  ivec2 texel = clamp(ivec2(gl_FragCoord.xy), ivec2(0), last);
  int reach = kReach[min((passIndex - kBlockPasses) / 2, 5)];
  ivec2 step = horizontal != 0 ? ivec2(reach, 0) : ivec2(0, reach);
  // Clamped like the targets' edge mode.
  vec3 sum = texelFetch(image, clamp(texel + step, ivec2(0), last), 0).rgb +
             texelFetch(image, clamp(texel - step, ivec2(0), last), 0).rgb;
  blurred = vec4(0.5 * sum, 1.0);
}
