#version 430 core
// The sky cube around the camera, sampled by direction.

layout(location = 0) in vec3 position;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;

out vec3 direction;

void main() {
  direction = position;
  vec4 clip = projection * view * model * vec4(position, 1.0);
  // Every sky fragment lies on the far plane itself (z = w): the cube's
  // corners reach past that plane and would otherwise be clipped, and
  // anything the far plane keeps, up to its last unit, is drawn over the
  // sky. SkyBox::draw lets the sky pass where depth is still cleared to 1.
  gl_Position = clip.xyww;
}
