#version 430 core
// One pass of the bloom blur over the image on texture unit 0, in a single
// fetch: half a texel off the centre diagonally, the linear filter averages
// a 2x2 block of texels, a (1 1) kernel along both axes. The passes
// alternate ("horizontal" 1, then 0) between the block down-right and the
// block up-left of the centre, so each pair of passes is the centred
// binomial (1 2 1) / 4 along both axes and nothing drifts. Sixteen passes add
// up to a 17-tap binomial, a Gaussian of two texels' deviation that spreads
// the glow over about seven texels, with no negative lobe to ring. On a
// software renderer the blur passes are most of the frame, so each costs
// just one fetch.

in vec2 screenCoord;

layout(location = 0) out vec4 blurred;

// Nothing sets this sampler: it reads unit 0.
layout(binding = 0) uniform sampler2D image;
uniform int horizontal;

void main() {
  vec2 halfTexel = 0.5 / vec2(textureSize(image, 0));
  vec2 offset = horizontal != 0 ? halfTexel : -halfTexel;
  blurred = vec4(texture(image, screenCoord + offset).rgb, 1.0);
}
