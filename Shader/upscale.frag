#version 430 core
// The finished picture, drawn at the render scale, scaled up over the whole
// window with linear filtering (colour and alpha as they are).

in vec2 screenCoord;

layout(location = 0) out vec4 windowColor;

// Nothing sets this sampler: it reads unit 0.
layout(binding = 0) uniform sampler2D picture;

void main() { windowColor = texture(picture, screenCoord); }
