// The frame's render order.
#include "app/RenderFrame.h"

#include <GL/glew.h>

#include "app/AppState.h"
#include "app/Resources.h"
#include "app/Window.h"

namespace plinkastrovenor::app {

void renderFrame(float boost, const glm::mat4& playerPose) {
  const render::FrameView frame =
      processResources().frameViews.next(playerPose, mainCamera->localView, windowWidth, windowHeight);
  renderFrame(frame, boost);
}

void renderFrame(const render::FrameView& frame, float boost) {
  gameWorld->render(frame, processResources().renderSettings, boost, gameState->feedback.hitFlash());
  drawHudAndMenu();
}

void drawHudAndMenu() {
  glDepthMask(GL_FALSE);
  const bool blend = processResources().renderSettings.blending;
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
