// The HUD and menu meshes: life icon, laser gauge, text labels and digits,
// flat in the XY plane facing +z, sized for the places the game draws them.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Where the game draws an element: in normalised device coordinates, with
// the mesh scaled by (scale * height / width, scale, scale).
struct HudPlacement {
  std::string file;  // below Resources/gui_objects/
  float x, y, scale;
};

// The fixed placements of the HUD and menu elements and digit places.
std::vector<HudPlacement> hudPlacements();
std::vector<HudPlacement> menuPlacements();

void generateHud(const std::string& resources);

}  // namespace assetgen
