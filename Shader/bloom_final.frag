#version 430 core
// Bloom composite: lit colour plus the blurred bright part, mapped to display
// range with an exposure curve, 1 - exp(-colour * exposure) (no gamma: the
// textures are stored as they are displayed). Writes location 3 of the scene
// target only; the lit colour, bright part and depth stay for the motion blur.
// The lit colour's alpha, the player's-ship mark (see bloom.frag), passes
// through as the composite's alpha for the motion blur.

in vec2 screenCoord;

layout(location = 3) out vec4 composite;

uniform sampler2D scene;
uniform sampler2D bloomBlur;
uniform int bloom;
uniform float exposure;
// The parts of the scene's and the blur's textures that hold the picture,
// (1, 1) unless it is drawn into part of larger targets.
uniform vec2 region;
uniform vec2 bloomRegion;

void main() {
  // The lit colour has the scene's size: one unfiltered fetch.
  ivec2 size = textureSize(scene, 0);
  ivec2 texel = clamp(ivec2(screenCoord * region * vec2(size)), ivec2(0), size - 1);
  vec4 lit = texelFetch(scene, texel, 0);
  vec3 color = lit.rgb;
  if (bloom != 0) {
    // An empty unit (bloom switched off) reads as black and adds nothing.
    // The blur has half the scene's size: the filtered fetch scales it up.
    // The fetch stays within the blur's picture, as the edge clamp keeps it
    // within the whole texture.
    vec2 halfTexel = 0.5 / vec2(textureSize(bloomBlur, 0));
    color += texture(bloomBlur, clamp(screenCoord * bloomRegion, halfTexel, bloomRegion - halfTexel)).rgb;
  }
  composite = vec4(vec3(1.0) - exp(-color * exposure), lit.a);
}
