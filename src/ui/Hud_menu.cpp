// The menu screen: the title, highscore, start game and quit, the selection
// lifted, blue and boxed, and after a lost game its score over the dimmed
// scene (dimmed as well behind a kept game playing there, marked as a demo).
#include <GL/glew.h>

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "game/MenuEntries.h"
#include "ui/Hud.h"
#include "ui/ScreenPalette.h"

namespace plinkastrovenor::ui {

namespace {

// Added to the selected entry's grey, which makes it the one blue entry;
// the texture program also lifts it towards white.
const glm::vec3 kHighlight(0.0f, 0.0f, 1.0f);
const glm::vec3 kNoChange(0.0f);
// The entries' own grey: bright enough to stand at over 3:1 against the
// sky and the dimmed scene behind them (WCAG's least for large text). The
// selected entry starts from a pale blue, which the highlight lifts to
// nearly white-blue: it stays the one blue entry and half again as bright.
const glm::vec3 kEntryColour(0.47f, 0.47f, 0.46f);
const glm::vec3 kShadowColour(0.0f, 0.0f, 0.02f);

// The title logo: centred above the highscore line.
constexpr float kTitleY = 0.7f;
constexpr float kTitleScale = 0.75f;

// START GAME at 0, then DAILY CHALLENGE, BEST GAMES and OPTIONS, QUIT at
// -0.4: a tenth of the screen's height apart.
constexpr float kEntryStep = 0.1f;

// "DEMO": centred under the entries.
constexpr float kDemoY = -0.72f;
constexpr float kDemoScale = 0.5f;

std::string menuEntryLabel(int32_t entry) {
  switch (entry) {
    case game::kStartGameEntry:
      return "START GAME";
    case game::kDailyChallengeEntry:
      return "DAILY CHALLENGE";
    case game::kBestGamesEntry:
      return "BEST GAMES";
    case game::kOptionsEntry:
      return "OPTIONS";
    default:
      return "QUIT";
  }
}

}  // namespace

bool Hud::menuDimsBehind() const {
  // After a lost game the frozen level (with the rock that ended it) stays
  // behind the menu, and a kept game may play behind it: darkened, they let
  // the entries and the score stand out.
  return gameState->lastGameScore >= 0.0 || gameState->playback == game::Playback::kDemo;
}

void Hud::drawMenuCover() const {
  if (menuDimsBehind()) {
    textureProgram->use();
    textureProgram->set(render::kColorChange, kNoChange);
    dimBehindMenu();
  }
}

void Hud::drawMenu(bool withCover) const {
  textureProgram->use();
  textureProgram->set(render::kColorChange, kNoChange);
  const float aspect = heightToWidth(*width, *height);
  if (withCover && menuDimsBehind()) {
    dimBehindMenu();
  }
  drawMeshesAt(titleModel->meshes, screenMatrix({0.0f, kTitleY}, kTitleScale, aspect));
  highscoreText->draw(*textureProgram);

  const int32_t selection = gameState->menuSelection;
  const float scale = startGameText->scale;
  for (std::size_t place = 0; place < game::kMenuOrder.size(); ++place) {
    const int32_t entry = game::kMenuOrder[place];
    const glm::vec2 at(0.0f, startGameText->position.y - kEntryStep * static_cast<float>(place));
    const std::string label = menuEntryLabel(entry);
    if (entry == selection) {
      // The mark is made around START GAME; a longer entry widens it.
      const float widening = std::max(1.0f, TextPainter::screenWidth(label, scale, aspect) /
                                                TextPainter::screenWidth("START GAME", scale, aspect));
      drawMeshesAt(menuMarkerModel->meshes,
                   glm::scale(screenMatrix(at, scale, aspect), glm::vec3(widening, 1.0f, 1.0f)));
    }
    drawEntry(label, at, entry == selection);
  }

  textureProgram->set(render::kColorChange, kNoChange);
  drawNumber(highscoreDigits(), highscorePlaces);

  if (gameState->lastGameScore >= 0.0) {
    drawLastGame();
  }
  if (gameState->playback == game::Playback::kDemo) {
    drawMeshesAt(demoTextModel->meshes, screenMatrix({0.0f, kDemoY}, kDemoScale, aspect));
  }
}

void Hud::drawEntry(const std::string& label, const glm::vec2& at, bool selected) const {
  drawShadowedText(label, at, startGameText->scale, selected ? kSelectedColour : kEntryColour,
                   TextAlign::kCentre, selected);
}

void Hud::drawShadowedText(const std::string& line, const glm::vec2& at, float scale, const glm::vec3& colour,
                           TextAlign align, bool highlighted) const {
  const float aspect = heightToWidth(*width, *height);
  // Half a glyph cell: wide enough to edge every stroke at any size.
  const glm::vec2 offset(0.5f * kTextCell.x * scale * aspect, -0.5f * kTextCell.y * scale);
  textureProgram->set(render::kColorChange, kNoChange);
  text->draw(*textureProgram, line, at + offset, scale, aspect, kShadowColour, align);
  textureProgram->set(render::kColorChange, highlighted ? kHighlight : kNoChange);
  text->draw(*textureProgram, line, at, scale, aspect, colour, align);
  textureProgram->set(render::kColorChange, kNoChange);
}

void Hud::dimBehindMenu() const {
  // Only with the overlay's blending on: the cover multiplies what is
  // already there (a plain draw would paint the screen grey).
  if (glIsEnabled(GL_BLEND) == GL_FALSE) {
    return;
  }
  GLint source = GL_SRC_ALPHA, destination = GL_ONE_MINUS_SRC_ALPHA;
  glGetIntegerv(GL_BLEND_SRC_RGB, &source);
  glGetIntegerv(GL_BLEND_DST_RGB, &destination);
  glBlendFunc(GL_ZERO, GL_SRC_COLOR);
  // On the near plane like every overlay element: the last full-screen pass
  // leaves depth 0.5 behind.
  drawMeshesAt(menuDimModel->meshes, glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -1.0f)));
  glBlendFunc(static_cast<GLenum>(source), static_cast<GLenum>(destination));
}

}  // namespace plinkastrovenor::ui
