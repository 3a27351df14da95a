#version 430 core
// The tunnel's lane guide and the mark of the ship's lane: flat lines and a
// floor patch in one colour, fading out with distance so that the rails do
// not gather into a bright point where they meet. Scene outputs as
// documented in bloom.frag.

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 brightColor;
layout(location = 2) out vec4 depthInfo;

// The colour near the camera.
uniform vec3 colorChange;

// Units of view depth over which the guide fades to nothing.
const float kFadeStart = 8.0;
const float kFadeEnd = 70.0;

void writeSceneOutputs(vec3 color, bool playerShip) {
  sceneColor = vec4(color, playerShip ? 0.0 : 1.0);
  float luminance = dot(color, vec3(0.2126, 0.7152, 0.0722));
  brightColor = vec4(color * smoothstep(0.8, 1.3, luminance), 1.0);
  float depthHigh = unpackHalf2x16(packHalf2x16(vec2(gl_FragCoord.z, 0.0))).x;
  depthInfo = vec4(depthHigh, (gl_FragCoord.z - depthHigh) * 4096.0, playerShip ? 2.0 : 1.0, 1.0);
}

void main() {
  // gl_FragCoord.w is one over the clip w, which is the view depth.
  float depth = 1.0 / gl_FragCoord.w;
  float fade = 1.0 - smoothstep(kFadeStart, kFadeEnd, depth);
  writeSceneOutputs(colorChange * fade, false);
}
