#version 430 core
// Emissive objects (the ship's light box, laser beams): they glow in their
// light colour, shaded only by the brightness of their own texture and
// colour, so any mesh colour keeps the light's hue. Scene outputs as
// documented in bloom.frag.

in vec3 worldPosition;
in vec3 worldNormal;
in vec3 vertexColor;
in vec2 texCoord;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 brightColor;
layout(location = 2) out vec4 depthInfo;

uniform vec3 lightColor;
// 1 while the ship's own engine plate draws, 0 for the laser beams (which
// move through the world): set by the scene pass.
uniform int playerShip;
uniform sampler2D colorTexture;

void writeSceneOutputs(vec3 color, bool playerShip) {
  sceneColor = vec4(color, playerShip ? 0.0 : 1.0);
  float luminance = dot(color, vec3(0.2126, 0.7152, 0.0722));
  brightColor = vec4(color * smoothstep(0.8, 1.3, luminance), 1.0);
  float depthHigh = unpackHalf2x16(packHalf2x16(vec2(gl_FragCoord.z, 0.0))).x;
  depthInfo = vec4(depthHigh, (gl_FragCoord.z - depthHigh) * 4096.0, playerShip ? 2.0 : 1.0, 1.0);
}

void main() {
  vec3 albedo = texture(colorTexture, texCoord).rgb * vertexColor;
  float brightness = max(dot(albedo, vec3(1.0 / 3.0)), 0.25);
  writeSceneOutputs(lightColor * brightness, playerShip != 0);
}
