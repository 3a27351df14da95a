#version 430 core
// Full-screen quad: position and texture coordinate passed straight through.

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texCoord;

out vec2 screenCoord;

void main() {
  screenCoord = texCoord;
  gl_Position = vec4(position, 1.0);
}
