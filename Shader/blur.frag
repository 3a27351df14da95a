#version 430 core
// One pass of the bloom blur over the image on texture unit 0: two linear
// fetches at equal distance either side of the centre, along the pass's
// axis, weighted a half each. The passes alternate ("horizontal" 1, then 0)
// and each pair of passes reaches farther than the one before ("passIndex"
// counts the passes of a frame from 0), so sixteen passes spread a bright
// texel over a near-Gaussian of about eleven texels' deviation (visible some
// thirty texels out) at two fetches a pass. Each pass is symmetric, so the
// glow stays centred on its source; the spacing grows slowly enough that
// every pass fills the gaps of the next one, with no rings or bands.

in vec2 screenCoord;

layout(location = 0) out vec4 blurred;

// Nothing sets this sampler: it reads unit 0.
layout(binding = 0) uniform sampler2D image;
uniform int horizontal;
uniform int passIndex;

// Distance of the two fetches from the centre, in texels, for the first pair
// of passes, and how much farther each following pair reaches. Quarter-texel
// steps keep the filter weights exact.
const float kFirstReach = 1.0;
const float kReachStep = 0.75;

void main() {
  vec2 texel = 1.0 / vec2(textureSize(image, 0));
  vec2 axis = horizontal != 0 ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
  vec2 offset = axis * (kFirstReach + kReachStep * float(max(passIndex, 0) / 2));
  vec3 sum = texture(image, screenCoord + offset).rgb + texture(image, screenCoord - offset).rgb;
  blurred = vec4(0.5 * sum, 1.0);
}
