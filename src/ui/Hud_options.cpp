// The options screen: a title, the page's rows of names and values, and the
// keys that work it, all run-time text over the dimmed scene.
#include <GL/glew.h>

#include <algorithm>

#include "ui/Hud.h"
#include "ui/ScreenPalette.h"

namespace plinkastrovenor::ui {

namespace {

constexpr float kFirstRowY = 0.56f;
constexpr float kLastRowY = -0.7f;
constexpr float kRowScale = 0.3f;
constexpr float kSmallRowScale = 0.24f;
constexpr float kKeysY = -0.88f;
constexpr float kKeysScale = 0.2f;
// Names end and values begin a little either side of the middle.
constexpr float kColumnGap = 0.04f;

}  // namespace

void Hud::drawOptions(const OptionsPage& page) const {
  textureProgram->use();
  textureProgram->set(render::kColorChange, glm::vec3(0.0f));
  dimBehindMenu();
  const float aspect = heightToWidth(*width, *height);
  drawShadowedText(page.title, {0.0f, kScreenTitleY}, kScreenTitleScale, kHeadlineColour, TextAlign::kCentre, false);

  // A long page (the keys) takes smaller rows, closer together.
  const std::size_t count = std::max<std::size_t>(page.rows.size(), 1);
  const float step = std::min(0.17f, (kFirstRowY - kLastRowY) / static_cast<float>(count));
  const float scale = step < 0.12f ? kSmallRowScale : kRowScale;
  const float rowScale = std::min(scale, step / (TextPainter::screenHeight(1.0f) * 1.6f));
  for (std::size_t k = 0; k < page.rows.size(); ++k) {
    const OptionsPage::Row& row = page.rows[k];
    const bool selected = k == page.selected;
    const float y = kFirstRowY - step * static_cast<float>(k);
    if (row.value.empty()) {
      drawShadowedText(row.name, {0.0f, y}, rowScale, selected ? kSelectedColour : kQuietColour, TextAlign::kCentre,
                       selected);
      continue;
    }
    drawShadowedText(row.name, {-kColumnGap * aspect, y}, rowScale, selected ? kSelectedColour : kQuietColour,
                     TextAlign::kRight, selected);
    const std::string value = selected ? "< " + row.value + " >" : row.value;
    drawShadowedText(value, {kColumnGap * aspect, y}, rowScale, selected ? kSelectedColour : kAmberColour,
                     TextAlign::kLeft, selected);
  }
  drawShadowedText(page.keysLine, {0.0f, kKeysY}, kKeysScale, kQuietColour, TextAlign::kCentre, false);
}

}  // namespace plinkastrovenor::ui
