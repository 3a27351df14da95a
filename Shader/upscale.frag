#version 430 core
// The finished picture, drawn at the render scale, scaled up over the whole
// window with linear filtering (colour and alpha as they are).

in vec2 screenCoord;

layout(location = 0) out vec4 windowColor;

// Nothing sets this sampler: it reads unit 0.
layout(binding = 0) uniform sampler2D picture;
// The part of the picture's texture that holds it (see blur.vert): the
// filter takes nothing from beyond its edge.
uniform vec2 region;

void main() {
  vec2 halfTexel = 0.5 / vec2(textureSize(picture, 0));
  windowColor = texture(picture, clamp(screenCoord, halfTexel, region - halfTexel));
}
