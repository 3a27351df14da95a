#version 430 core
// The skinned tongue: linear blend skinning with one weight attribute per
// bone (up to 11), lit in view space.

const int kMaxBones = 11;

in vec3 position;
in vec3 normal;
in float boneWeight[kMaxBones];

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;
// Full skinning matrices from the animation, bone offset already applied.
uniform mat4 boneTransforms[kMaxBones];
// The bind-pose offsets are uploaded as well, but boneTransforms already
// contain them, so they take no part in the skinning.
uniform mat4 boneOffsets[kMaxBones];

struct Light {
  vec3 Position;
  vec3 Color;
};
uniform Light light;

out vec3 viewPosition;
out vec3 viewNormal;
flat out vec3 viewLightPosition;

void main() {
  mat4 skin = mat4(0.0);
  float total = 0.0;
  for (int b = 0; b < kMaxBones; ++b) {
    skin += boneWeight[b] * boneTransforms[b];
    total += boneWeight[b];
  }
  // A vertex no bone moves stays in its bind pose.
  skin = total > 1e-4 ? skin / total : mat4(1.0);

  mat4 modelView = view * model * skin;
  vec4 eye = modelView * vec4(position, 1.0);
  viewPosition = eye.xyz;
  viewNormal = mat3(modelView) * normal;
  viewLightPosition = (view * vec4(light.Position, 1.0)).xyz;
  gl_Position = projection * eye;
}
