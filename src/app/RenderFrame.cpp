// The frame's render order.
#include "app/RenderFrame.h"

#include <GL/glew.h>

#include "app/AppState.h"
#include "app/Resources.h"
#include "app/Window.h"
#include "core/Toggles.h"
#include "render/FrameMatrices.h"

namespace plinkastrovenor::app {

void renderFrame(float boost, const glm::mat4& playerPose) {
  render::updateFrameMatrices(playerPose, mainCamera->localView, windowWidth, windowHeight);
  gameWorld->render(boost, gameState->feedback.hitFlash(), playerPose);
  drawHudAndMenu();
}

void drawHudAndMenu() {
  glDepthMask(GL_FALSE);
  const bool blend = core::blending != 0;
  if (blend) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  hud->drawHud();
  // A game played behind the menu leaves the menu on top.
  if (gameState->inMenu || gameState->playback == game::Playback::kDemo) {
    hud->drawMenu();
  }
  if (gameState->paused) {
    // The shade only dims when blended, whatever F9 says for the HUD.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    hud->drawPause();
    if (!blend) {
      glDisable(GL_BLEND);
    }
  }
  if (blend) {
    glDisable(GL_BLEND);
  }
  glDepthMask(GL_TRUE);
}

void renderFrame(float boost) { renderFrame(boost, gameWorld->playerRoot->modelMatrix); }

}  // namespace plinkastrovenor::app
