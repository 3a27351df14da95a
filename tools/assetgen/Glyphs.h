// Our own blocky arcade lettering (the game's glyph table, which it also
// draws at run time): five rows high, one to five columns wide, for the HUD
// and menu meshes and the labels of the contact sheet.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "Image.h"
#include "Mesh.h"
#include "core/GlyphTable.h"

namespace assetgen {

inline constexpr int kGlyphRows = plinkastrovenor::core::kGlyphRows;

// Width of the text in cells: glyph widths, one cell between glyphs, three
// for a space.
int textColumns(const std::string& text);

// The text as flat quads in the XY plane facing +z, one quad per horizontal
// run of filled cells. Its left edge is at x = 0 and its bottom at y = 0;
// cell is the size of one cell. Unknown characters are left blank.
Mesh textMesh(const std::string& text, const glm::vec2& cell);

// Draws the text into the image with its top-left corner at (x, y), each
// cell pixelSize pixels square.
void drawText(Image& image, int x, int y, const std::string& text, int pixelSize, const glm::vec3& colour);

}  // namespace assetgen
