// The table of best games: a title, a heading and a row per kept game in
// columns, today's challenge and the keys, all run-time text over the
// dimmed scene.
#include <GL/glew.h>

#include "ui/Hud.h"
#include "ui/ScreenPalette.h"

namespace plinkastrovenor::ui {

namespace {

const glm::vec3 kRowColour(0.85f, 0.85f, 0.82f);

constexpr float kHeadingY = 0.56f;
constexpr float kFirstRowY = 0.44f;
constexpr float kRowStep = 0.09f;
constexpr float kRowScale = 0.26f;
constexpr float kDayBestY = -0.62f;
constexpr float kKeysY = -0.8f;
constexpr float kLineScale = 0.22f;

// The columns' anchors across the screen: the numbers end at theirs, the
// words begin at theirs.
constexpr float kRankX = -0.62f;
constexpr float kScoreX = -0.3f;
constexpr float kLevelX = -0.06f;
constexpr float kDayX = 0.04f;
constexpr float kKindX = 0.44f;

}  // namespace

void Hud::drawBestGames(const BestGamesPage& page) const {
  textureProgram->use();
  textureProgram->set(render::kColorChange, glm::vec3(0.0f));
  dimBehindMenu();
  drawShadowedText(page.title, {0.0f, kScreenTitleY}, kScreenTitleScale, kHeadlineColour, TextAlign::kCentre, false);

  auto drawRow = [this](const BestGamesPage::Row& row, float y, const glm::vec3& colour, const glm::vec3& kindColour,
                        bool selected) {
    drawShadowedText(row.rank, {kRankX, y}, kRowScale, colour, TextAlign::kRight, selected);
    drawShadowedText(row.score, {kScoreX, y}, kRowScale, colour, TextAlign::kRight, selected);
    drawShadowedText(row.level, {kLevelX, y}, kRowScale, colour, TextAlign::kRight, selected);
    drawShadowedText(row.day, {kDayX, y}, kRowScale, colour, TextAlign::kLeft, selected);
    drawShadowedText(row.kind, {kKindX, y}, kRowScale, kindColour, TextAlign::kLeft, selected);
  };
  drawRow(page.heading, kHeadingY, kQuietColour, kQuietColour, false);
  for (std::size_t k = 0; k < page.rows.size(); ++k) {
    const BestGamesPage::Row& row = page.rows[k];
    const bool selected = k == page.selected;
    const glm::vec3 colour = selected ? kSelectedColour : kRowColour;
    const glm::vec3 kindColour = selected ? kSelectedColour : row.kind == "DAILY" ? kAmberColour : kRowColour;
    drawRow(row, kFirstRowY - kRowStep * static_cast<float>(k), colour, kindColour, selected);
  }
  drawShadowedText(page.dayBestLine, {0.0f, kDayBestY}, kLineScale, kAmberColour, TextAlign::kCentre, false);
  drawShadowedText(page.keysLine, {0.0f, kKeysY}, kLineScale, kQuietColour, TextAlign::kCentre, false);
}

}  // namespace plinkastrovenor::ui
