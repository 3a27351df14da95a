#version 430 core
// Wireframe lines in one glowing green, just bright enough to bloom a little.
// Scene outputs as documented in bloom.frag.

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 brightColor;
layout(location = 2) out vec4 depthInfo;

const vec3 kLineColor = vec3(0.25, 1.5, 0.45);

// Set while the player's ship draws its lines: marked for the motion blur,
// which leaves it sharp as in the lit view.
uniform int playerShip;

void writeSceneOutputs(vec3 color, bool playerShip) {
  sceneColor = vec4(color, playerShip ? 0.0 : 1.0);
  float luminance = dot(color, vec3(0.2126, 0.7152, 0.0722));
  brightColor = vec4(color * smoothstep(0.8, 1.3, luminance), 1.0);
  float depthHigh = unpackHalf2x16(packHalf2x16(vec2(gl_FragCoord.z, 0.0))).x;
  depthInfo = vec4(depthHigh, (gl_FragCoord.z - depthHigh) * 4096.0, playerShip ? 2.0 : 1.0, 1.0);
}

void main() {
  writeSceneOutputs(kLineColor, playerShip != 0);
}
