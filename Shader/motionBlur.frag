#version 430 core
// Camera motion blur: each pixel is unprojected with this frame's inverse
// view-projection, projected with the previous frame's, and the composite is
// averaged along the screen-space motion between the two.

in vec2 screenCoord;

layout(location = 0) out vec4 fragColor;

uniform sampler2D depth;
uniform sampler2D scene;
uniform mat4 viewProjectInverse;
uniform mat4 prevViewProject;
uniform int numSamples;
uniform float strength;

// The blur spans strength * kMotionScale of one frame's motion: full boost
// (strength 0.05) smears over a whole frame of movement.
const float kMotionScale = 20.0;
// Caps the smear on frame hitches and on the first frame of a level, whose
// previous matrix is the identity.
const float kMaxBlur = 0.05;

void main() {
  ivec2 size = textureSize(scene, 0);
  ivec2 texel = clamp(ivec2(screenCoord * vec2(size)), ivec2(0), size - 1);
  vec4 copy = vec4(texelFetch(scene, texel, 0).rgb, 1.0);
  if (numSamples <= 1) {
    fragColor = copy;
    return;
  }
  // Depth information as the scene programs write it (see bloom.frag).
  vec4 info = texelFetch(depth, texel, 0);
  if (info.b < 0.5) {
    fragColor = copy;
    return;
  }
  float windowDepth = info.r + info.g / 4096.0;
  vec4 world = viewProjectInverse * vec4(screenCoord * 2.0 - 1.0, windowDepth * 2.0 - 1.0, 1.0);
  vec4 previous = prevViewProject * vec4(world.xyz / world.w, 1.0);
  if (previous.w <= 1e-4) {
    fragColor = copy;
    return;
  }
  vec2 previousCoord = previous.xy / previous.w * 0.5 + 0.5;
  vec2 blur = (screenCoord - previousCoord) * strength * kMotionScale;
  float length2 = dot(blur, blur);
  if (length2 > kMaxBlur * kMaxBlur) {
    blur *= kMaxBlur * inversesqrt(length2);
  }

  vec3 sum = vec3(0.0);
  float last = float(numSamples - 1);
  for (int i = 0; i < numSamples; ++i) {
    sum += texture(scene, screenCoord - blur * (float(i) / last - 0.5)).rgb;
  }
  fragColor = vec4(sum / float(numSamples), 1.0);
}
