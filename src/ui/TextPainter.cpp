// Glyph runs to quads, placed like the HUD's own elements.
#include "ui/TextPainter.h"

#include <tuple>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "core/GlyphTable.h"
#include "ui/GuiElement.h"

namespace plinkastrovenor::ui {

namespace {

// Texts change with the player's bindings and values; beyond this many the
// cache starts again rather than grow for the whole run.
constexpr std::size_t kMostKeptMeshes = 256;

}  // namespace

TextPainter::TextPainter() : white_(std::make_unique<render::Texture>("textures/white.png")) {}

float TextPainter::screenWidth(const std::string& text, float scale, float aspect) {
  // Only the width takes the aspect, so cells keep their shape in a window that isn't square: 10
  // columns at scale 0.5 and aspect 0.75 are 10 * 0.033 * 0.5 * 0.75 = 0.12375 wide.
  return static_cast<float>(core::textColumns(text)) * kTextCell.x * scale * aspect;
}

float TextPainter::screenHeight(float scale) { return static_cast<float>(core::kGlyphRows) * kTextCell.y * scale; }

// The reference holds only until a later call empties the cache, so use it at once, as draw does.
const assets::Mesh& TextPainter::meshFor(const std::string& text, const glm::vec3& colour) const {
  auto key = std::make_pair(text, std::make_tuple(colour.r, colour.g, colour.b));
  const auto found = meshes_.find(key);
  if (found != meshes_.end()) {
    return *found->second;
  }
  // Emptied before the new mesh goes in, so the one returned survives and the count stays at 256
  // or below.
  if (meshes_.size() >= kMostKeptMeshes) {
    meshes_.clear();
  }
  std::vector<uint32_t> indices;
  std::vector<glm::vec3> positions, normals, colours;
  std::vector<glm::vec2> uvs;
  // The mesh's origin is the text's left end at its vertical middle.
  const float middle = 0.5f * static_cast<float>(core::kGlyphRows) * kTextCell.y;
  core::forEachCellRun(text, [&](int column, int row, int length) {
    const float x0 = static_cast<float>(column) * kTextCell.x;
    const float x1 = static_cast<float>(column + length) * kTextCell.x;
    // Row 0 is the top one: its upper edge lies at +middle, and the last row's lower edge at
    // -middle.
    const float y1 = static_cast<float>(core::kGlyphRows - row) * kTextCell.y - middle;
    const float y0 = y1 - kTextCell.y;
    // Taken before the four corners are added: the second run starts at 4 and its triangles are 4,
    // 5, 6 and 4, 6, 7.
    const auto first = static_cast<uint32_t>(positions.size());
    for (const glm::vec2& corner : {glm::vec2(x0, y0), glm::vec2(x1, y0), glm::vec2(x1, y1), glm::vec2(x0, y1)}) {
      positions.emplace_back(corner, 0.0f);
      normals.emplace_back(0.0f, 0.0f, 1.0f);
      colours.push_back(colour);
      uvs.emplace_back(0.5f, 0.5f);
    }
    for (const uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
      indices.push_back(first + corner);
    }
  });
  auto mesh = std::make_unique<assets::Mesh>(std::move(indices), std::move(positions), std::move(normals),
                                             std::move(colours), std::move(uvs),
                                             std::vector<render::Texture*>{white_.get()});
  return *meshes_.emplace(std::move(key), std::move(mesh)).first->second;
}

void TextPainter::draw(const render::ShaderProgram& program, const std::string& text, const glm::vec2& at,
                       float scale, float aspect, const glm::vec3& colour, TextAlign align) const {
  // An empty text leaves the program's uniforms and the cache untouched.
  if (text.empty()) {
    return;
  }
  // The mesh starts at its left end, so the other alignments move that end: a width of 0.2 centred
  // on x = 0 starts at -0.1.
  const float width = screenWidth(text, scale, aspect);
  float left = at.x;
  if (align == TextAlign::kCentre) {
    left -= 0.5f * width;
  } else if (align == TextAlign::kRight) {
    left -= width;
  }
  program.set(render::kModel, screenMatrix({left, at.y}, scale, aspect));
  // The model matrix alone places the text on the screen, so the camera must not move it.
  program.set(render::kViewProject, glm::mat4(1.0f));
  meshFor(text, colour).draw(program.attributes(), kGuiDrawing);
}

}  // namespace plinkastrovenor::ui
