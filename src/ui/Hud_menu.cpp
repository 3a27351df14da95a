// The menu screen: highscore, start game and quit, the selection in blue,
// and after a lost game its score.
#include "ui/Hud.h"

namespace plinkastrovenor::ui {

namespace {

// Added to the selected entry's grey, which makes it the one blue entry.
const glm::vec3 kHighlight(0.0f, 0.0f, 1.0f);
const glm::vec3 kNoChange(0.0f);

}  // namespace

void Hud::drawMenu() const {
  textureProgram->use();
  textureProgram->setVec3("colorChange", kNoChange);
  highscoreText->draw(*textureProgram);

  textureProgram->setVec3("colorChange", gameState->menuSelection == 0 ? kHighlight : kNoChange);
  startGameText->draw(*textureProgram);

  textureProgram->setVec3("colorChange", gameState->menuSelection == 1 ? kHighlight : kNoChange);
  quitText->draw(*textureProgram);

  textureProgram->setVec3("colorChange", kNoChange);
  drawNumber(highscoreDigits(), highscorePlaces);

  if (gameState->lastGameScore >= 0.0) {
    drawLastGame();
  }
}

}  // namespace plinkastrovenor::ui
