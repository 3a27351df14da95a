// The game's models: each writes its OBJ, MTL and textures below the
// resource directory.
#pragma once

#include <string>

namespace assetgen {

// The plain white texture of every untextured mesh, coloured by its Kd.
inline constexpr const char* kWhiteTexture = "textures/white.png";

void generateWhiteTexture(const std::string& resources);
void generateSpaceship(const std::string& resources);
void generateAsteroids(const std::string& resources);
void generatePumpkin(const std::string& resources);
void generateLaser(const std::string& resources);

}  // namespace assetgen
