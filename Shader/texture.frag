#version 430 core
// HUD and menu: texture times vertex colour, plus "colorChange" (the menu
// adds blue to the selected entry); a colour change also lifts the mesh
// towards white, so the selected entry reads brighter as well as bluer.
// The texture's alpha is kept for blending.

in vec3 vertexColor;
in vec2 texCoord;

layout(location = 0) out vec4 fragColor;

uniform sampler2D colorTexture;
uniform vec3 colorChange;

const float kLift = 0.35;

void main() {
  vec4 texel = texture(colorTexture, texCoord);
  vec3 base = texel.rgb * vertexColor;
  float lift = kLift * max(colorChange.r, max(colorChange.g, colorChange.b));
  fragColor = vec4(mix(base, vec3(1.0), lift) + colorChange, texel.a);
}
