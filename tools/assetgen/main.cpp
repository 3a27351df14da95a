// assetgen: writes the game's complete Resources/ tree (models, textures,
// sky faces, HUD and menu meshes, the tongue, the sounds and the window's
// icons), or renders a
// contact sheet or the desktop icon from a tree already written.
//
//   assetgen <resources-directory>
//   assetgen --contact-sheet <sheet.png> [<resources-directory>]
//   assetgen --icon <size> <icon.png> [<resources-directory>]
#include <FreeImage.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "Audio.h"
#include "ContactSheet.h"
#include "Hud.h"
#include "Icon.h"
#include "Models.h"
#include "Output.h"
#include "Sky.h"
#include "Tongue.h"

namespace {

constexpr int kSkyFaceSize = 1024;

void generateAll(const std::string& resources) {
  assetgen::makeDirectories(resources + "/textures");
  assetgen::generateWhiteTexture(resources);
  assetgen::generateSpaceship(resources);
  assetgen::generateAsteroids(resources);
  assetgen::generatePumpkin(resources);
  assetgen::generateLaser(resources);
  assetgen::generateTongue(resources);
  assetgen::generateHud(resources);
  assetgen::generateSounds(resources);
  assetgen::generateSky(resources, kSkyFaceSize);
  // The window's icon, in the sizes window managers pick from, drawn from
  // the ship just written, like the desktop icons.
  assetgen::makeDirectories(resources + "/icons");
  for (const int size : {32, 48, 64}) {
    assetgen::renderIcon(resources, size, resources + "/icons/plinkastrovenor-" + std::to_string(size) + ".png");
  }
}

int usage() {
  std::cerr << "usage: assetgen <resources-directory>\n"
               "       assetgen --contact-sheet <sheet.png> [<resources-directory>]\n"
               "       assetgen --icon <size> <icon.png> [<resources-directory>]"
            << std::endl;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  FreeImage_Initialise(FALSE);
  const std::string first = argv[1];
  if (first == "--contact-sheet") {
    if (argc < 3 || argc > 4) return usage();
    const std::string resources = argc == 4 ? argv[3] : "Resources";
    assetgen::renderContactSheet(resources, argv[2]);
    std::cout << "assetgen: contact sheet of " << resources << " written to " << argv[2] << std::endl;
  } else if (first == "--icon") {
    if (argc < 4 || argc > 5) return usage();
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 1024) return usage();
    const std::string resources = argc == 5 ? argv[4] : "Resources";
    assetgen::renderIcon(resources, size, argv[3]);
  } else {
    if (argc != 2 || first.rfind("--", 0) == 0) return usage();
    const auto start = std::chrono::steady_clock::now();
    generateAll(first);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char line[64];
    std::snprintf(line, sizeof line, "%.2f", elapsed);
    std::cout << "assetgen: wrote " << first << " in " << line << " s" << std::endl;
  }
  FreeImage_DeInitialise();
  return 0;
}
