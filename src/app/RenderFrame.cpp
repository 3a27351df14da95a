// The frame's render order.
#include "app/RenderFrame.h"

#include <GL/glew.h>

#include "app/BestGamesScreen.h"
#include "app/OptionsScreen.h"
#include "app/ScreenKeys.h"
#include "game/GameState.h"
#include "scene/Camera.h"
#include "scene/GameWorld.h"
#include "ui/Hud.h"

namespace plinkastrovenor::app {

void renderFrame(World& world, float boost, const glm::mat4& playerPose) {
  // Named afresh for each paused frame: the bindings change in the options,
  // and the layout with the player's choice.
  if (world.gameState->paused) {
    world.hud->pauseKeysLine = pauseKeysLine(world.settings.keys);
  }
  render::FrameView frame =
      world.frameViews.next(playerPose, world.mainCamera->localView, world.window.width, world.window.height);
  frame.shipGraceElapsed = world.gameState->graceElapsed();
  renderFrame(world, frame, boost);
}

void renderFrame(World& world, float boost) {
  renderFrame(world, boost, world.gameWorld->playerRoot->modelMatrix);
}

void renderFrame(const World& world, const render::FrameView& frame, float boost) {
  const float hitFlash = world.gameState->feedback.hitFlash() * core::hitFlashScale(world.renderSettings.hitFlash);
  world.gameWorld->render(frame, world.renderSettings, boost, hitFlash);
  drawHudAndMenu(world);
}

void drawHudAndMenu(const World& world) {
  const game::GameState& state = *world.gameState;
  ui::Hud& hud = *world.hud;
  glDepthMask(GL_FALSE);
  const bool blend = world.renderSettings.blending;
  if (blend) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  // The menu shows its own scores: the in-game display belongs to a game
  // in play, not to the one that was lost nor to one played behind it.
  // A game played behind the menu leaves the menu on top.
  if (state.inMenu && world.options && world.options->isOpen()) {
    hud.drawOptions(world.options->view());
  } else if (state.inMenu && world.bestGames && world.bestGames->isOpen()) {
    hud.drawBestGames(world.bestGames->view());
  } else if (state.inMenu || state.playback == game::Playback::kDemo) {
    hud.drawMenu();
  } else {
    hud.drawHud();
  }
  if (state.paused) {
    // The shade only dims when blended, whatever F9 says for the HUD.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    hud.drawPause();
    if (!blend) {
      glDisable(GL_BLEND);
    }
  }
  if (blend) {
    glDisable(GL_BLEND);
  }
  glDepthMask(GL_TRUE);
}

}  // namespace plinkastrovenor::app
