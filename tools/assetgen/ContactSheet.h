// A contact sheet of a written Resources/ tree: every model rendered by a
// small software rasteriser, the tongue in three poses, the six sky faces
// and the HUD and menu laid out as the game places them.
#pragma once

#include <string>

namespace assetgen {

void renderContactSheet(const std::string& resources, const std::string& outputPng);

}  // namespace assetgen
