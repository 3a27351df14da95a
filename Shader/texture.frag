#version 430 core
// HUD and menu: texture times vertex colour, plus "colorChange" (the menu
// adds blue to the selected entry); the texture's alpha is kept for blending.

in vec3 vertexColor;
in vec2 texCoord;

layout(location = 0) out vec4 fragColor;

uniform sampler2D colorTexture;
uniform vec3 colorChange;

void main() {
  vec4 texel = texture(colorTexture, texCoord);
  fragColor = vec4(texel.rgb * vertexColor + colorChange, texel.a);
}
