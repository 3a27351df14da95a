// The desktop icon: the spaceship on a round patch of night sky, in RGBA
// with a transparent surround, as desktop menus and docks show it.
#pragma once

#include <string>

namespace assetgen {

// Renders the icon at size x size pixels from the spaceship of a written
// Resources/ tree and writes it as an RGBA PNG.
void renderIcon(const std::string& resources, int size, const std::string& outputPng);

}  // namespace assetgen
