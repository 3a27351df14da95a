// HUD and menu meshes. The game places every element at a fixed position
// and scale; the meshes carry the offsets that put each label beside the
// gauge or digit row it names, on the same line, for window shapes from 5:4
// to 16:9.
#include "Hud.h"

#include <cstdio>

#include "Glyphs.h"
#include "Image.h"
#include "Mesh.h"
#include "Models.h"
#include "ObjWriter.h"
#include "Output.h"

namespace assetgen {

namespace {

// Glyph cells of the labels and of the digits (mesh units). Digits are
// narrower: the game sets them 0.023 apart on screen.
const glm::vec2 kLabelCell(0.033f, 0.042f);
const glm::vec2 kDigitCell(0.03f, 0.036f);

const glm::vec3 kLabelColour(1.0f, 0.78f, 0.22f);  // amber
// The menu's two entries: a quiet grey, so the blue the game adds to the
// selected entry (lifting it towards white as well) makes it the one
// coloured entry on the screen, over half again as bright, while the other
// recedes.
const glm::vec3 kEntryColour(0.4f, 0.4f, 0.38f);
const glm::vec3 kNewBestColour(0.35f, 1.0f, 0.45f);
const glm::vec3 kBannerColour(1.0f, 0.86f, 0.35f);
// The view's red flash when a life is lost: drawn over everything, mostly
// see-through.
const glm::vec4 kFlashColour(1.0f, 0.08f, 0.04f, 0.28f);
constexpr const char* kFlashTexture = "textures/hit_flash.png";
// The shade over a paused game: the scene stays visible, dimmed.
const glm::vec4 kPauseShadeColour(0.0f, 0.0f, 0.02f, 0.6f);
constexpr const char* kPauseShadeTexture = "textures/pause_shade.png";
const glm::vec3 kDigitColour(0.95f, 0.95f, 0.88f);
// The box and arrow that mark the selected menu entry.
const glm::vec3 kMarkerColour(0.45f, 0.7f, 1.0f);
// The title: light gold letters that deepen towards their feet, between
// two blue rules.
const glm::vec3 kTitleTopColour(1.0f, 0.93f, 0.55f);
const glm::vec3 kTitleFootColour(1.0f, 0.62f, 0.12f);
const glm::vec3 kTitleRuleColour(0.35f, 0.6f, 1.0f);
constexpr const char* kTitle = "PLINKASTROVENOR";
// The scene behind the menu after a lost game is multiplied by this colour:
// darkened by half.
const glm::vec3 kDimColour(0.5f, 0.5f, 0.52f);
const glm::vec3 kIconColour(0.35f, 0.85f, 1.0f);

enum class Align { Left, Centre, Right };

// The text placed with its anchor point (left end, centre or right end, and
// its vertical middle) at (x, y) of the mesh.
Mesh placedText(const std::string& text, const glm::vec2& cell, Align align, float x, float y) {
  Mesh mesh = textMesh(text, cell);
  const float width = static_cast<float>(textColumns(text)) * cell.x;
  const float height = static_cast<float>(kGlyphRows) * cell.y;
  float left = x;
  if (align == Align::Centre) left = x - width / 2.0f;
  if (align == Align::Right) left = x - width;
  for (Vertex& v : mesh.vertices) v.position += glm::vec3(left, y - height / 2.0f, 0.0f);
  return mesh;
}

Mesh rectangle(float x0, float y0, float x1, float y1) {
  Mesh mesh;
  const glm::vec3 n(0.0f, 0.0f, 1.0f);
  const uint32_t a = mesh.addVertex({x0, y0, 0.0f}, n, {0.0f, 0.0f});
  const uint32_t b = mesh.addVertex({x1, y0, 0.0f}, n, {1.0f, 0.0f});
  const uint32_t c = mesh.addVertex({x1, y1, 0.0f}, n, {1.0f, 1.0f});
  const uint32_t d = mesh.addVertex({x0, y1, 0.0f}, n, {0.0f, 1.0f});
  mesh.addQuad(a, b, c, d);
  return mesh;
}

// A rectangular ring between an outer and an inner rectangle.
Mesh frame(float outerX, float outerY, float innerX, float innerY) {
  Mesh mesh;
  const glm::vec3 n(0.0f, 0.0f, 1.0f);
  const float outer[4][2] = {{-outerX, -outerY}, {outerX, -outerY}, {outerX, outerY}, {-outerX, outerY}};
  const float inner[4][2] = {{-innerX, -innerY}, {innerX, -innerY}, {innerX, innerY}, {-innerX, innerY}};
  for (int i = 0; i < 4; ++i) {
    mesh.addVertex({outer[i][0], outer[i][1], 0.0f}, n, {0.5f + 0.5f * outer[i][0] / outerX, 0.5f + 0.5f * outer[i][1] / outerY});
    mesh.addVertex({inner[i][0], inner[i][1], 0.0f}, n, {0.5f + 0.5f * inner[i][0] / outerX, 0.5f + 0.5f * inner[i][1] / outerY});
  }
  for (uint32_t i = 0; i < 4; ++i) {
    const uint32_t o0 = 2 * i, i0 = 2 * i + 1, o1 = 2 * ((i + 1) % 4), i1 = 2 * ((i + 1) % 4) + 1;
    mesh.addQuad(o0, o1, i1, i0);
  }
  return mesh;
}

// A small fighter silhouette, 7 x 7 cells, centred on the origin.
Mesh lifeIcon() {
  static const char* const kRows[7] = {"...#...", "..###..", "..###..", ".#####.",
                                       "#######", "##.#.##", "#.....#"};
  const float cell = 0.17f;
  Mesh mesh;
  for (int row = 0; row < 7; ++row) {
    for (int column = 0; column < 7;) {
      if (kRows[row][column] != '#') {
        ++column;
        continue;
      }
      int end = column;
      while (end < 7 && kRows[row][end] == '#') ++end;
      const float x0 = (static_cast<float>(column) - 3.5f) * cell, x1 = (static_cast<float>(end) - 3.5f) * cell;
      const float y1 = (3.5f - static_cast<float>(row)) * cell, y0 = y1 - cell;
      mesh.append(rectangle(x0, y0, x1, y1));
      column = end;
    }
  }
  for (Vertex& v : mesh.vertices) v.uv = glm::vec2(v.position.x, v.position.y) / (7.0f * cell) + 0.5f;
  return mesh;
}

void writeFlat(const std::string& directory, const std::string& name, const glm::vec3& colour, const Mesh& mesh) {
  Material material{name, colour, kWhiteTexture, glm::vec3(0.0f), 1.0f};
  writeObj(directory, name, {MeshPart{material, mesh}});
}

// The whole screen (the game draws it with an identity placement).
void writeFlash(const std::string& resources, const std::string& directory) {
  savePng(resources + "/" + kFlashTexture, Image(4, 4, kFlashColour), true);
  Material material{"hit_flash", glm::vec3(1.0f), kFlashTexture, glm::vec3(0.0f), 1.0f};
  writeObj(directory, "hit_flash", {MeshPart{material, rectangle(-1.0f, -1.0f, 1.0f, 1.0f)}});
}

// The menu's selection mark: a box around the widest entry and an arrow
// pointing at it from the left, centred on the origin like the entries.
Mesh menuMarker() {
  const float halfWidth = 0.5f * static_cast<float>(textColumns("START GAME")) * kLabelCell.x + 0.06f;
  const float halfHeight = 0.5f * static_cast<float>(kGlyphRows) * kLabelCell.y + 0.05f;
  constexpr float kLine = 0.018f;
  Mesh mesh = frame(halfWidth, halfHeight, halfWidth - kLine, halfHeight - kLine * 1.3f);
  // The arrow: a solid triangle, its tip a little way outside the box.
  const glm::vec3 n(0.0f, 0.0f, 1.0f);
  const float tip = -halfWidth - 0.04f, back = tip - 0.1f, half = 0.07f;
  const uint32_t a = mesh.addVertex({back, -half, 0.0f}, n, {0.0f, 0.0f});
  const uint32_t b = mesh.addVertex({tip, 0.0f, 0.0f}, n, {1.0f, 0.5f});
  const uint32_t c = mesh.addVertex({back, half, 0.0f}, n, {0.0f, 1.0f});
  mesh.addTriangle(a, b, c);
  return mesh;
}

// The game's name as a logo, centred on the origin: the letters' upper two
// rows in the light colour and the lower three in the deep one (no part
// overlaps another, so the draw order does not matter), and a rule above
// and below, as wide as the name.
std::vector<MeshPart> titleParts() {
  const Mesh letters = placedText(kTitle, kLabelCell, Align::Centre, 0.0f, 0.0f);
  const float halfHeight = 0.5f * static_cast<float>(kGlyphRows) * kLabelCell.y;
  const float split = halfHeight - 2.0f * kLabelCell.y;  // between the second and third row
  Mesh top, foot;
  for (size_t i = 0; i + 2 < letters.indices.size(); i += 3) {
    const Vertex* corners[3] = {&letters.vertices[letters.indices[i]], &letters.vertices[letters.indices[i + 1]],
                                &letters.vertices[letters.indices[i + 2]]};
    const float middle = (corners[0]->position.y + corners[1]->position.y + corners[2]->position.y) / 3.0f;
    Mesh& part = middle > split ? top : foot;
    uint32_t index[3];
    for (int k = 0; k < 3; ++k) index[k] = part.addVertex(corners[k]->position, corners[k]->normal, corners[k]->uv);
    part.addTriangle(index[0], index[1], index[2]);
  }
  const float halfWidth = 0.5f * static_cast<float>(textColumns(kTitle)) * kLabelCell.x;
  const float gap = 0.6f * kLabelCell.y, rule = 0.35f * kLabelCell.y;
  Mesh rules = rectangle(-halfWidth, halfHeight + gap, halfWidth, halfHeight + gap + rule);
  rules.append(rectangle(-halfWidth, -halfHeight - gap - rule, halfWidth, -halfHeight - gap));
  auto flat = [](const char* name, const glm::vec3& colour, Mesh mesh) {
    return MeshPart{Material{name, colour, kWhiteTexture, glm::vec3(0.0f), 1.0f}, std::move(mesh)};
  };
  return {flat("title_rules", kTitleRuleColour, rules), flat("title_top", kTitleTopColour, top),
          flat("title_foot", kTitleFootColour, foot)};
}

// The whole screen, dimmed while the game is paused.
void writePauseShade(const std::string& resources, const std::string& directory) {
  savePng(resources + "/" + kPauseShadeTexture, Image(4, 4, kPauseShadeColour), true);
  Material material{"pause_shade", glm::vec3(1.0f), kPauseShadeTexture, glm::vec3(0.0f), 1.0f};
  writeObj(directory, "pause_shade", {MeshPart{material, rectangle(-1.0f, -1.0f, 1.0f, 1.0f)}});
}

}  // namespace

std::vector<HudPlacement> hudPlacements() {
  std::vector<HudPlacement> placements = {
      {"life_icon", -0.92f, 0.885f, 0.09f},       {"life_icon", -0.82f, 0.885f, 0.09f},
      {"life_icon", -0.72f, 0.885f, 0.09f},       {"laser_background", -0.7f, 0.487f, 0.2f},
      {"laser_bar", -0.7f, 0.487f, 0.2f},         {"laser_frame", -0.7f, 0.487f, 0.2f},
      {"laser_text", -0.85f, 0.5f, 0.2f},         {"score_text", -0.85f, 0.4f, 0.2f},
      {"level_text", -0.85f, 0.6f, 0.2f},
  };
  for (int k = 0; k < 5; ++k)
    placements.push_back({"digit", -0.672f + static_cast<float>(0.023 * k), 0.363f, 0.25f});
  for (int k = 0; k < 2; ++k)
    placements.push_back({"digit", -0.672f + static_cast<float>(0.023 * k), 0.563f, 0.25f});
  return placements;
}

std::vector<HudPlacement> menuPlacements() {
  std::vector<HudPlacement> placements = {
      {"highscore_text", 0.0f, 0.4f, 0.3f},
      {"start_game_text", 0.0f, 0.0f, 0.3f},
      {"quit_text", 0.0f, -0.4f, 0.3f},
  };
  for (int k = 0; k < 5; ++k) placements.push_back({"digit", 0.3f + static_cast<float>(0.03 * k), 0.36f, 0.35f});
  return placements;
}

void generateHud(const std::string& resources) {
  const std::string directory = resources + "/gui_objects";
  makeDirectories(directory);

  writeFlat(directory, "life_icon", kIconColour, lifeIcon());
  // The gauge: the bar spans x from -1 to 1, which the game relies on when
  // it shortens the bar towards its left end.
  writeFlat(directory, "laser_background", glm::vec3(0.05f, 0.06f, 0.10f), rectangle(-1.0f, -0.12f, 1.0f, 0.12f));
  writeFlat(directory, "laser_bar", glm::vec3(1.0f, 0.30f, 0.12f), rectangle(-1.0f, -0.12f, 1.0f, 0.12f));
  writeFlat(directory, "laser_frame", glm::vec3(0.80f, 0.88f, 1.0f), frame(1.06f, 0.18f, 1.0f, 0.12f));

  // Labels to the left of what they name, their middles on its middle line:
  // level and score digits sit 0.037 below their labels' anchors (0.185 in
  // label units), the gauge 0.013 below its label's (0.065).
  writeFlat(directory, "level_text", kLabelColour, placedText("LEVEL", kLabelCell, Align::Right, 0.8f, -0.185f));
  writeFlat(directory, "score_text", kLabelColour, placedText("SCORE", kLabelCell, Align::Right, 0.8f, -0.185f));
  writeFlat(directory, "laser_text", kLabelColour, placedText("LASER", kLabelCell, Align::Right, -0.25f, -0.065f));
  // The menu: entries centred, the highscore label left of its digits.
  writeFlat(directory, "highscore_text", kLabelColour,
            placedText("HIGHSCORE", kLabelCell, Align::Right, 1.1f, -0.04f / 0.3f));
  writeFlat(directory, "start_game_text", kEntryColour, placedText("START GAME", kLabelCell, Align::Centre, 0.0f, 0.0f));
  writeFlat(directory, "quit_text", kEntryColour, placedText("QUIT", kLabelCell, Align::Centre, 0.0f, 0.0f));
  // After a lost game: its score on the line under the highscore (the game
  // draws this label where it draws the highscore label), and a mark to the
  // right of the digits when it was a new best.
  writeFlat(directory, "last_game_text", kLabelColour,
            placedText("LAST GAME", kLabelCell, Align::Right, 1.1f, -0.16f / 0.3f));
  writeFlat(directory, "new_best_text", kNewBestColour, placedText("NEW BEST", kLabelCell, Align::Left, 0.0f, 0.0f));
  // The banner at a level's start: the label ends at the anchor, the game
  // sets the level's digits after it.
  writeFlat(directory, "level_banner_text", kBannerColour, placedText("LEVEL", kLabelCell, Align::Right, 0.0f, 0.0f));
  // Under the banner of a level that gave a life back, in the lives' colour.
  writeFlat(directory, "life_back_text", kIconColour, placedText("+1 LIFE", kLabelCell, Align::Centre, 0.0f, 0.0f));
  // Over a kept game playing behind the menu.
  writeFlat(directory, "demo_text", kBannerColour, placedText("DEMO", kLabelCell, Align::Centre, 0.0f, 0.0f));
  writeFlash(resources, directory);
  writeFlat(directory, "menu_marker", kMarkerColour, menuMarker());
  writeObj(directory, "title", titleParts());
  // The whole screen; the game multiplies what lies behind the menu by it.
  writeFlat(directory, "menu_dim", kDimColour, rectangle(-1.0f, -1.0f, 1.0f, 1.0f));
  // A paused game: the word over the dimmed scene, and the keys under it.
  writePauseShade(resources, directory);
  writeFlat(directory, "paused_text", kBannerColour, placedText("PAUSED", kLabelCell, Align::Centre, 0.0f, 0.0f));
  writeFlat(directory, "pause_keys_text", kLabelColour,
            placedText("P: RESUME    ESC: MENU", kLabelCell, Align::Centre, 0.0f, 0.0f));

  for (char digit = '0'; digit <= '9'; ++digit) {
    const std::string name(1, digit);
    writeFlat(directory, name, kDigitColour, placedText(name, kDigitCell, Align::Centre, 0.0f, 0.0f));
  }
}

}  // namespace assetgen
