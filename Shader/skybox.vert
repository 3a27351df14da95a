#version 430 core
// The sky cube around the camera, sampled by direction.

layout(location = 0) in vec3 position;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;

out vec3 direction;

// Sky fragments sit just in front of the far plane: the cube's corners reach
// past it and would be clipped, and every object closer than the far plane
// is drawn over the sky. Kept below 1 so the default less-than depth test
// against the cleared depth still passes, even with a 16-bit depth buffer.
const float kSkyDepth = 0.99995;

void main() {
  direction = position;
  vec4 clip = projection * view * model * vec4(position, 1.0);
  gl_Position = vec4(clip.xy, clip.w * kSkyDepth, clip.w);
}
