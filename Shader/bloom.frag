#version 430 core
// Lit scene objects: ambient plus Blinn-Phong from up to 11 point lights.
//
// Scene outputs, shared by every program that draws into the scene target
// (bloom, light box, tongue, skybox, wireframe) and read by the post passes:
//   location 0  lit colour, linear and unclamped (the target is RGBA16F);
//               its alpha is 0 on the player's own ship and 1 on the world
//               (and where nothing is drawn), so the composite carries the
//               mark to the motion blur in the same fetch as the colour.
//   location 1  bright part: the colour times a soft knee on its luminance,
//               nothing at 0.8 or below, all of it from 1.3 up; bloom blurs
//               it. The knee sits just below white, so the engine glow, the
//               beams and lit highlights glow and the brightest stars of the
//               sky shine softly, while the lit world stays crisp.
//   location 2  depth information for the motion blur: r holds the window
//               depth rounded to a half float, g the remainder times 4096
//               (so r + g / 4096 gives the depth back to about 1e-7 despite
//               the 16-bit target), b marks what covers the pixel: 0
//               nothing (cleared), 1 the world, 2 the player's own ship
//               (its body, engine plate and tongue), which the motion blur
//               leaves sharp. motionBlur.frag undoes this.

in vec3 worldPosition;
in vec3 worldNormal;
in vec3 vertexColor;
in vec2 texCoord;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 brightColor;
layout(location = 2) out vec4 depthInfo;

const int kMaxLights = 11;

struct Light {
  vec3 Position;
  vec3 Color;
};

uniform int lightNr;
uniform Light lights[kMaxLights];
uniform vec3 viewPos;
uniform vec3 colorChange;
uniform float specularStrength;
// Set while the player's ship draws: it is spared its own light box and
// marked for the motion blur.
uniform int spaceship;
// 1 when light 1 is the ship's engine light (the scene pass sets it): the
// hull stands in front of it, so it lights what lies beside and behind the
// ship, not a rock ahead of it or sitting on the ship's nose.
uniform int engineLight;
uniform sampler2D colorTexture;

const float kAmbient = 0.12;
// Light 0 is the distant key light and is not attenuated. The others (the
// ship's light box, laser beams; intensities up to 40) fall off as
// 1 / (1 + d^2), faded to zero at kLightRange: a beam lights the rock within
// a cell or two of it, never the whole tunnel.
const float kLightRange = 12.0;

void writeSceneOutputs(vec3 color, bool playerShip) {
  sceneColor = vec4(color, playerShip ? 0.0 : 1.0);
  float luminance = dot(color, vec3(0.2126, 0.7152, 0.0722));
  brightColor = vec4(color * smoothstep(0.8, 1.3, luminance), 1.0);
  float depthHigh = unpackHalf2x16(packHalf2x16(vec2(gl_FragCoord.z, 0.0))).x;
  depthInfo = vec4(depthHigh, (gl_FragCoord.z - depthHigh) * 4096.0, playerShip ? 2.0 : 1.0, 1.0);
}

void main() {
  vec3 albedo = texture(colorTexture, texCoord).rgb * vertexColor + colorChange;
  vec3 n = normalize(worldNormal);
  vec3 toEye = normalize(viewPos - worldPosition);

  vec3 lit = kAmbient * albedo;
  int count = min(lightNr, kMaxLights);
  for (int i = 0; i < count; ++i) {
    // The ship's own light box sits against its nose and would drown it.
    if (i == 1 && spaceship != 0) {
      continue;
    }
    vec3 toLight = lights[i].Position - worldPosition;
    float distance2 = dot(toLight, toLight);
    float attenuation = 1.0;
    if (i > 0) {
      // Out of reach: skipped before any further work.
      if (distance2 >= kLightRange * kLightRange) {
        continue;
      }
      float fade = 1.0 - distance2 * (1.0 / (kLightRange * kLightRange));
      attenuation = fade * fade / (1.0 + distance2);
    }
    vec3 l = toLight * inversesqrt(max(distance2, 1e-8));
    if (i == 1 && engineLight != 0) {
      // The ship flies towards -z, so l.z > 0 means the surface lies ahead
      // of the light: full light from behind to a little ahead of the side,
      // none in the hull's shadow further forward.
      attenuation *= 1.0 - smoothstep(0.2, 0.7, l.z);
    }
    float diffuse = max(dot(n, l), 0.0);
    // Blinn-Phong with an exponent of 32, by squaring: pow() is costly on
    // software renderers.
    float highlight = max(dot(n, normalize(l + toEye)), 0.0);
    highlight *= highlight;
    highlight *= highlight;
    highlight *= highlight;
    highlight *= highlight;
    highlight *= highlight;
    float specular = diffuse > 0.0 ? specularStrength * highlight : 0.0;
    lit += (albedo * diffuse + specular) * (lights[i].Color * attenuation);
  }
  writeSceneOutputs(lit, spaceship != 0);
}
