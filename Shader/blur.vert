#version 430 core
// Full-screen quad: the position passed straight through, the texture
// coordinate spanning the part of the source that holds the picture
// ("region", the whole source at (1, 1)).

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texCoord;

uniform vec2 region;

out vec2 screenCoord;

void main() {
  screenCoord = texCoord * region;
  gl_Position = vec4(position, 1.0);
}
