#version 430 core
// Wireframe view of the meshes and the collision-shape lines. The collision
// lines feed location 0 directly, so "position" is pinned there.

layout(location = 0) in vec3 position;

uniform mat4 view_project;
uniform mat4 model;

void main() {
  gl_Position = view_project * model * vec4(position, 1.0);
}
