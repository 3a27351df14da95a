#version 430 core
// One direction of the separable bloom blur over the image on texture unit 0.
// A 9-tap Gaussian (binomial weights) folded into 5 fetches: each outer tap
// sits between two texels and the linear filter averages them with the right
// weights, which keeps 16 full-screen passes affordable on a software
// renderer.

in vec2 screenCoord;

layout(location = 0) out vec4 blurred;

// Nothing sets this sampler: it reads unit 0.
layout(binding = 0) uniform sampler2D image;
uniform int horizontal;

const float kOffsets[3] = float[](0.0, 1.3846153846, 3.2307692308);
const float kWeights[3] = float[](0.2270270270, 0.3162162162, 0.0702702703);

void main() {
  vec2 texel = 1.0 / vec2(textureSize(image, 0));
  vec2 step = horizontal != 0 ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
  vec3 sum = texture(image, screenCoord).rgb * kWeights[0];
  for (int i = 1; i < 3; ++i) {
    vec2 offset = step * kOffsets[i];
    sum += (texture(image, screenCoord + offset).rgb + texture(image, screenCoord - offset).rgb) *
           kWeights[i];
  }
  blurred = vec4(sum, 1.0);
}
