#version 430 core
// One pass of the bloom blur over the image on texture unit 0: the average
// of two texels along the pass's axis. "horizontal" alternates 1, 0, 1, ...
// and "passIndex" counts the passes of a frame from 0, so each axis gets
// every other pass; n below counts an axis's own passes, 0 to 7.
//
// Passes 0 and 1 of an axis average each texel with its neighbour after it,
// then before it: a centred (1 2 1). Passes 2 to 7 average the two texels
// 1, 1, 2, 2, 3 and 4 texels either side. Together they spread a bright
// texel into a smooth, symmetric bell of about six texels' deviation that
// falls off steadily to nothing some fifteen texels out, with no rings or
// bands (the (1 2 1) fills the gaps between the spread taps), and nothing
// drifts. Unfiltered fetches, computed without branches, keep each pass
// near the cost of a single filtered fetch: on a software renderer the
// blur passes are most of the frame.

in vec2 screenCoord;

layout(location = 0) out vec4 blurred;

// Nothing sets this sampler: it reads unit 0.
layout(binding = 0) uniform sampler2D image;
uniform int horizontal;
uniform int passIndex;

void main() {
  // The targets are the window's size: one texel per pixel.
  ivec2 size = textureSize(image, 0);
  ivec2 last = size - 1;
  ivec2 texel = clamp(ivec2(screenCoord * vec2(size)), ivec2(0), last);
  int n = clamp(passIndex, 0, 15) / 2;
  int reach = n / 2 + (n == 7 ? 1 : 0);
  int first = n < 2 ? 0 : reach;
  int second = n == 0 ? 1 : (n == 1 ? -1 : -reach);
  ivec2 axis = horizontal != 0 ? ivec2(1, 0) : ivec2(0, 1);
  // Clamped like the targets' edge mode.
  vec3 sum = texelFetch(image, clamp(texel + axis * first, ivec2(0), last), 0).rgb +
             texelFetch(image, clamp(texel + axis * second, ivec2(0), last), 0).rgb;
  blurred = vec4(0.5 * sum, 1.0);
}
