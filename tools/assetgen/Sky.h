// The six faces of the sky cube map: stars and a soft nebula, all computed
// from the direction of each texel so that the faces join without seams.
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace assetgen {

// Cube-map faces in the order +X, -X, +Y, -Y, +Z, -Z and their file names.
inline constexpr const char* kSkyFaceFiles[6] = {"right2.png", "left2.png", "top2.png",
                                                "bottom2.png", "back2.png", "front2.png"};

// The direction of the texel at column x and picture row y (row 0 at the top
// of the PNG) of a face of size x size. The game uploads the PNG's bottom row
// first, so picture row size-1 is t = 0 of the cube map; the outermost
// texels lie exactly on the cube's edges.
glm::vec3 skyTexelDirection(int face, int x, int y, int size);

void generateSky(const std::string& resources, int size);

}  // namespace assetgen
