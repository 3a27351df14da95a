// The menu screen: highscore, start game and quit, the selection in blue.
#include "ui/Hud.h"

namespace plinkastrovenor::ui {

namespace {

// Added to the entry's amber, which turns it pale violet against the others.
const glm::vec3 kHighlight(0.0f, 0.0f, 1.0f);
const glm::vec3 kNoChange(0.0f);

}  // namespace

void Hud::drawMenu() {
  textureProgram->use();
  textureProgram->setVec3("colorChange", kNoChange);
  highscoreText->draw(*textureProgram);

  textureProgram->setVec3("colorChange", gameState->menuSelection == 0 ? kHighlight : kNoChange);
  startGameText->draw(*textureProgram);

  textureProgram->setVec3("colorChange", gameState->menuSelection == 1 ? kHighlight : kNoChange);
  quitText->draw(*textureProgram);

  textureProgram->setVec3("colorChange", kNoChange);
  drawNumber(highscoreDigits(), highscorePlaces);
}

}  // namespace plinkastrovenor::ui
