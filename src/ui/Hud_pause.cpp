// The screen of a paused game: the scene dimmed under its word and keys.
#include <GL/glew.h>

#include "ui/Hud.h"
#include "ui/ScreenPalette.h"

namespace plinkastrovenor::ui {

void Hud::drawPause() const {
  // The shade lies in the screen's plane, where the last full-screen pass
  // left its depth: it must cover the picture whatever the depth holds.
  const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
  glDisable(GL_DEPTH_TEST);
  textureProgram->use();
  textureProgram->set(render::kColorChange, glm::vec3(0.0f));
  // The shade covers the screen as it is, with no placement of its own.
  drawMeshesAt(pauseShadeModel->meshes, glm::mat4(1.0f));
  pausedText->draw(*textureProgram);
  drawShadowedText(pauseKeysLine, pauseKeysText->position, pauseKeysText->scale, kAmberColour,
                   TextAlign::kCentre, false);
  if (depthTest) {
    glEnable(GL_DEPTH_TEST);
  }
}

}  // namespace plinkastrovenor::ui
