#version 430 core
// Camera motion blur: each pixel is unprojected with this frame's inverse
// view-projection, projected with the previous frame's, and the composite is
// averaged along the screen-space motion between the two.
//
// The player's own ship flies with the camera, so it does not move on the
// screen: its pixels (marked in the depth information, see bloom.frag) are
// copied as they are, and the world's pixels around it leave its pixels out
// of their average, so its outline stays sharp while the tunnel streaks.

in vec2 screenCoord;

layout(location = 0) out vec4 fragColor;

uniform sampler2D depth;
uniform sampler2D scene;
uniform mat4 viewProjectInverse;
uniform mat4 prevViewProject;
uniform int numSamples;
uniform float strength;
// Strength of the red flash of the view when a life is lost, 0 to 1.
uniform float hitFlash;
// The part of both textures that holds the picture, (1, 1) unless it is
// drawn into part of larger targets: screenCoord spans the picture, and
// fetches are made at screenCoord * region.
uniform vec2 region;

// The blur spans strength * kMotionScale of one frame's motion: full boost
// (strength 0.05) smears over a whole frame of movement.
const float kMotionScale = 20.0;
// Farthest apart two neighbouring samples may lie, in pixels. With linear
// fetches this keeps a streak continuous even behind a one-pixel bright
// line; longer motion (fast turns, low frame rates, the first frame of a
// level with its identity previous matrix) is shortened to fit instead of
// breaking up into separate copies.
const float kMaxSampleSpacing = 1.5;
// The flash's colour and how much of the view it covers at its height.
const vec3 kFlashColour = vec3(1.0, 0.08, 0.04);
const float kFlashCover = 0.45;

// Below this composite alpha a fetch holds some of the ship (see above).
const float kWholeWorld = 0.999;

// Depth-information marks: nothing drawn, world, the player's own ship.
bool covered(vec4 info) { return info.b >= 0.5; }
bool playerShip(vec4 info) { return info.b >= 1.5; }

vec3 blurredColour() {
  ivec2 size = textureSize(scene, 0);
  ivec2 texel = clamp(ivec2(screenCoord * region * vec2(size)), ivec2(0), size - 1);
  if (numSamples <= 1) {
    return texelFetch(scene, texel, 0).rgb;
  }
  // Depth information as the scene programs write it (see bloom.frag).
  vec4 info = texelFetch(depth, texel, 0);
  // The pixel as it is, fetched only where it is kept: most pixels are
  // streaked world and never need it.
  if (!covered(info) || playerShip(info)) {
    return texelFetch(scene, texel, 0).rgb;
  }
  float windowDepth = info.r + info.g / 4096.0;
  vec4 world = viewProjectInverse * vec4(screenCoord * 2.0 - 1.0, windowDepth * 2.0 - 1.0, 1.0);
  vec4 previous = prevViewProject * vec4(world.xyz / world.w, 1.0);
  if (previous.w <= 1e-4) {
    return texelFetch(scene, texel, 0).rgb;
  }
  vec2 previousCoord = previous.xy / previous.w * 0.5 + 0.5;
  vec2 blur = (screenCoord - previousCoord) * strength * kMotionScale;
  float last = float(numSamples - 1);
  vec2 pictureSize = region * vec2(size);
  float lengthPixels = length(blur * pictureSize);
  float longest = kMaxSampleSpacing * last;
  if (lengthPixels > longest) {
    blur *= longest / lengthPixels;
  }

  // Fetches stay within the picture, as the edge clamp keeps them within
  // the whole texture.
  vec2 halfTexel = 0.5 / vec2(size);
  vec3 sum = vec3(0.0);
  float count = 0.0;
  for (int i = 0; i < numSamples; ++i) {
    vec2 at = clamp((screenCoord - blur * (float(i) / last - 0.5)) * region, halfTexel, region - halfTexel);
    // The composite's alpha is 1 on the world and 0 on the ship, so a linear
    // fetch that takes any share of a ship texel reads less than 1: no ship
    // colour may enter the world's streak.
    vec4 fetched = texture(scene, at);
    if (fetched.a < kWholeWorld) {
      continue;
    }
    sum += fetched.rgb;
    count += 1.0;
  }
  return count > 0.0 ? sum / count : texelFetch(scene, texel, 0).rgb;
}

void main() {
  vec3 colour = blurredColour();
  if (hitFlash > 0.0) {
    colour = mix(colour, kFlashColour, kFlashCover * min(hitFlash, 1.0));
  }
  fragColor = vec4(colour, 1.0);
}
