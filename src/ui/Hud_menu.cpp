// The menu screen: the title, highscore, start game and quit, the selection
// lifted, blue and boxed, and after a lost game its score over the dimmed
// scene (dimmed as well behind a kept game playing there, marked as a demo).
#include <GL/glew.h>

#include <glm/gtc/matrix_transform.hpp>

#include "ui/Hud.h"

namespace plinkastrovenor::ui {

namespace {

// Added to the selected entry's grey, which makes it the one blue entry;
// the texture program also lifts it towards white.
const glm::vec3 kHighlight(0.0f, 0.0f, 1.0f);
const glm::vec3 kNoChange(0.0f);

// The title logo: centred above the highscore line.
constexpr float kTitleY = 0.7f;
constexpr float kTitleScale = 0.75f;

// "DEMO": centred under the entries.
constexpr float kDemoY = -0.72f;
constexpr float kDemoScale = 0.5f;

}  // namespace

void Hud::drawMenu() const {
  textureProgram->use();
  textureProgram->set(render::kColorChange, kNoChange);
  const float aspect = heightToWidth(*width, *height);
  // After a lost game the frozen level (with the rock that ended it) stays
  // behind the menu, and a kept game may play behind it: darkened, they let
  // the entries and the score stand out.
  if (gameState->lastGameScore >= 0.0 || gameState->playback == game::Playback::kDemo) {
    dimBehindMenu();
  }
  drawMeshesAt(titleModel->meshes, screenMatrix({0.0f, kTitleY}, kTitleScale, aspect));
  highscoreText->draw(*textureProgram);

  const GuiElement& selected = gameState->menuSelection == 1 ? *quitText : *startGameText;
  drawMeshesAt(menuMarkerModel->meshes, selected.modelMatrix);

  textureProgram->set(render::kColorChange, gameState->menuSelection == 0 ? kHighlight : kNoChange);
  startGameText->draw(*textureProgram);

  textureProgram->set(render::kColorChange, gameState->menuSelection == 1 ? kHighlight : kNoChange);
  quitText->draw(*textureProgram);

  textureProgram->set(render::kColorChange, kNoChange);
  drawNumber(highscoreDigits(), highscorePlaces);

  if (gameState->lastGameScore >= 0.0) {
    drawLastGame();
  }
  if (gameState->playback == game::Playback::kDemo) {
    drawMeshesAt(demoTextModel->meshes, screenMatrix({0.0f, kDemoY}, kDemoScale, aspect));
  }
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
