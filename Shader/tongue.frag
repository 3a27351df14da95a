#version 430 core
// The tongue: its colour comes from "colorChange" alone (skinned meshes have
// neither colours nor textures), lit by the distant key light. Scene
// outputs as documented in bloom.frag.

in vec3 viewPosition;
in vec3 viewNormal;
flat in vec3 viewLightPosition;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 brightColor;
layout(location = 2) out vec4 depthInfo;

struct Light {
  vec3 Position;
  vec3 Color;
};
uniform Light light;
uniform vec3 colorChange;
uniform float specularStrength;

// Partly self-lit, so the tongue reads from behind the ship where the key
// light only grazes it.
const float kAmbient = 0.55;
const float kShininess = 24.0;

void writeSceneOutputs(vec3 color, bool playerShip) {
  sceneColor = vec4(color, playerShip ? 0.0 : 1.0);
  float luminance = dot(color, vec3(0.2126, 0.7152, 0.0722));
  brightColor = vec4(color * smoothstep(0.8, 1.3, luminance), 1.0);
  float depthHigh = unpackHalf2x16(packHalf2x16(vec2(gl_FragCoord.z, 0.0))).x;
  depthInfo = vec4(depthHigh, (gl_FragCoord.z - depthHigh) * 4096.0, playerShip ? 2.0 : 1.0, 1.0);
}

void main() {
  vec3 albedo = colorChange;
  vec3 n = normalize(viewNormal);
  vec3 l = normalize(viewLightPosition - viewPosition);
  vec3 toEye = normalize(-viewPosition);
  float diffuse = max(dot(n, l), 0.0);
  float specular = diffuse > 0.0
                       ? specularStrength * pow(max(dot(n, normalize(l + toEye)), 0.0), kShininess)
                       : 0.0;
  // The tongue belongs to the player's ship.
  writeSceneOutputs(kAmbient * albedo + (albedo * diffuse + specular) * light.Color, true);
}
