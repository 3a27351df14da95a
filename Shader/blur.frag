#version 430 core
// One direction of the separable bloom blur over the image on texture unit 0.
// A 5-tap binomial kernel (1 4 6 4 1) / 16 folded into 3 fetches: each outer
// fetch sits between two texels, where the linear filter mixes them in the
// kernel's proportions. Sixteen passes (eight per direction) still spread the
// glow over a radius of about ten texels, at a cost a software renderer can
// afford.

in vec2 screenCoord;

layout(location = 0) out vec4 blurred;

// Nothing sets this sampler: it reads unit 0.
layout(binding = 0) uniform sampler2D image;
uniform int horizontal;

const float kCentreWeight = 0.375;  // 6 / 16
const float kSideWeight = 0.3125;   // (4 + 1) / 16 on each side
const float kSideOffset = 1.2;      // (1 * 4 + 2 * 1) / 5 texels

void main() {
  vec2 texel = 1.0 / vec2(textureSize(image, 0));
  vec2 offset = (horizontal != 0 ? vec2(texel.x, 0.0) : vec2(0.0, texel.y)) * kSideOffset;
  vec3 sum = texture(image, screenCoord).rgb * kCentreWeight;
  sum += (texture(image, screenCoord + offset).rgb + texture(image, screenCoord - offset).rgb) *
         kSideWeight;
  blurred = vec4(sum, 1.0);
}
