#version 430 core
// Lit and emissive scene objects (bloom and light-box programs): world-space
// position and normal for per-fragment lighting, colour and uv passed on.

in vec3 position;
in vec3 normal;
in vec3 color;
in vec2 uv;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;

out vec3 worldPosition;
out vec3 worldNormal;
out vec3 vertexColor;
out vec2 texCoord;

void main() {
  vec4 world = model * vec4(position, 1.0);
  worldPosition = world.xyz;
  // Asteroids and pumpkins are scaled unevenly while they tumble and shrink.
  worldNormal = transpose(inverse(mat3(model))) * normal;
  vertexColor = color;
  texCoord = uv;
  gl_Position = projection * view * world;
}
