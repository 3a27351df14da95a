#version 430 core
// One direction of the separable bloom blur over the image on texture unit 0.
// A 3-tap binomial kernel (1 2 1) / 4 in 2 fetches: each fetch sits half a
// texel off the centre, where the linear filter mixes the centre texel and
// its neighbour equally. Sixteen passes (eight per direction) add up to a
// 17-tap binomial, a Gaussian of two texels' deviation that spreads the glow
// over about seven texels, with no negative lobe to ring and at one fetch
// per pass less than a 5-tap kernel: on a software renderer the blur passes
// are most of the frame.

in vec2 screenCoord;

layout(location = 0) out vec4 blurred;

// Nothing sets this sampler: it reads unit 0.
layout(binding = 0) uniform sampler2D image;
uniform int horizontal;

const float kSideOffset = 0.5;  // texels

void main() {
  vec2 texel = 1.0 / vec2(textureSize(image, 0));
  vec2 offset = (horizontal != 0 ? vec2(texel.x, 0.0) : vec2(0.0, texel.y)) * kSideOffset;
  vec3 sum = texture(image, screenCoord + offset).rgb + texture(image, screenCoord - offset).rgb;
  blurred = vec4(sum * 0.5, 1.0);
}
