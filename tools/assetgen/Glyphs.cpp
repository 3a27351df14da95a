// The game's glyph table in its two renderings: meshes and pixels.
#include "Glyphs.h"

#include "core/GlyphTable.h"

namespace assetgen {

namespace {

// Calls cellRun(column, row, length) for every horizontal run of filled cells,
// row 0 at the top, columns counted from the left of the text.
template <typename F>
void forEachRun(const std::string& text, F cellRun) {
  plinkastrovenor::core::forEachCellRun(text, cellRun);
}

}  // namespace

int textColumns(const std::string& text) { return plinkastrovenor::core::textColumns(text); }

Mesh textMesh(const std::string& text, const glm::vec2& cell) {
  Mesh mesh;
  const float columns = static_cast<float>(textColumns(text));
  const glm::vec3 normal(0.0f, 0.0f, 1.0f);
  forEachRun(text, [&](int column, int row, int length) {
    const float x0 = static_cast<float>(column) * cell.x;
    const float x1 = static_cast<float>(column + length) * cell.x;
    const float y1 = static_cast<float>(kGlyphRows - row) * cell.y;
    const float y0 = y1 - cell.y;
    auto uv = [&](float x, float y) {
      return glm::vec2(x / (columns * cell.x), y / (static_cast<float>(kGlyphRows) * cell.y));
    };
    const uint32_t a = mesh.addVertex({x0, y0, 0.0f}, normal, uv(x0, y0));
    const uint32_t b = mesh.addVertex({x1, y0, 0.0f}, normal, uv(x1, y0));
    const uint32_t c = mesh.addVertex({x1, y1, 0.0f}, normal, uv(x1, y1));
    const uint32_t d = mesh.addVertex({x0, y1, 0.0f}, normal, uv(x0, y1));
    mesh.addQuad(a, b, c, d);
  });
  return mesh;
}

void drawText(Image& image, int x, int y, const std::string& text, int pixelSize, const glm::vec3& colour) {
  forEachRun(text, [&](int column, int row, int length) {
    for (int py = y + row * pixelSize; py < y + (row + 1) * pixelSize; ++py)
      for (int px = x + column * pixelSize; px < x + (column + length) * pixelSize; ++px)
        if (px >= 0 && py >= 0 && px < image.width && py < image.height) image.at(px, py) = glm::vec4(colour, 1.0f);
  });
}

}  // namespace assetgen
