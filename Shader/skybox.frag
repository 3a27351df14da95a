#version 430 core
// The sky: cube map colour tinted by "colorChange". Scene outputs as
// documented in bloom.frag.

in vec3 direction;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 brightColor;
layout(location = 2) out vec4 depthInfo;

uniform samplerCube skybox;
uniform vec3 colorChange;

void writeSceneOutputs(vec3 color, bool playerShip) {
  sceneColor = vec4(color, playerShip ? 0.0 : 1.0);
  float luminance = dot(color, vec3(0.2126, 0.7152, 0.0722));
  brightColor = vec4(color * smoothstep(0.8, 1.3, luminance), 1.0);
  float depthHigh = unpackHalf2x16(packHalf2x16(vec2(gl_FragCoord.z, 0.0))).x;
  depthInfo = vec4(depthHigh, (gl_FragCoord.z - depthHigh) * 4096.0, playerShip ? 2.0 : 1.0, 1.0);
}

void main() {
  writeSceneOutputs(texture(skybox, direction).rgb + colorChange, false);
}
