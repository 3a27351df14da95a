#version 430 core
// HUD and menu meshes in screen space.

in vec3 position;
in vec3 normal;
in vec3 color;
in vec2 uv;

uniform mat4 model;
uniform mat4 view_project;

out vec3 vertexColor;
out vec2 texCoord;

void main() {
  vertexColor = color;
  texCoord = uv;
  gl_Position = view_project * model * vec4(position, 1.0);
}
