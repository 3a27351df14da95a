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

namespace {

// What lies over the picture. The menu shows its own scores: the in-game
// display belongs to a game in play, not to the one that was lost nor to
// one played behind it. A game played behind the menu leaves the menu on
// top.
enum class Overlay { kHud, kMenu, kOptions, kBestGames };

Overlay overlayOf(const World& world) {
  const game::GameState& state = *world.gameState;
  if (state.inMenu && world.options && world.options->isOpen()) {
    return Overlay::kOptions;
  }
  if (state.inMenu && world.bestGames && world.bestGames->isOpen()) {
    return Overlay::kBestGames;
  }
  if (state.inMenu || state.playback == game::Playback::kDemo) {
    return Overlay::kMenu;
  }
  return Overlay::kHud;
}

// The overlay's blending as the F9 setting has it, depth writes off.
void beginOverlay(const World& world) {
  glDepthMask(GL_FALSE);
  if (world.renderSettings.blending) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
}

void endOverlay(const World& world) {
  if (world.renderSettings.blending) {
    glDisable(GL_BLEND);
  }
  glDepthMask(GL_TRUE);
}

}  // namespace

void renderFrame(const World& world, const render::FrameView& frame, float boost) {
  const float hitFlash = world.gameState->feedback.hitFlash() * core::hitFlashScale(world.renderSettings.hitFlash);
  const scene::GameWorld& gameWorld = *world.gameWorld;
  gameWorld.renderScene(frame, world.renderSettings);
  gameWorld.renderEffects(frame, world.renderSettings, boost, hitFlash);
  // The menu's dimming goes into the picture before it is scaled up: the
  // same darkening over a fraction of the pixels, where a demo plays on
  // behind it. It is the menu's first layer, so nothing changes order.
  const bool coverFirst = overlayOf(world) == Overlay::kMenu && gameWorld.renderTargets.scalesUp();
  if (coverFirst) {
    beginOverlay(world);
    world.hud->drawMenuCover();
    endOverlay(world);
  }
  gameWorld.scaleUpToWindow();
  drawHudAndMenu(world, coverFirst);
}

void drawHudAndMenu(const World& world, bool menuCoverDrawn) {
  ui::Hud& hud = *world.hud;
  beginOverlay(world);
  switch (overlayOf(world)) {
    case Overlay::kOptions:
      hud.drawOptions(world.options->view());
      break;
    case Overlay::kBestGames:
      hud.drawBestGames(world.bestGames->view(world.settings.keys));
      break;
    case Overlay::kMenu:
      hud.drawMenu(!menuCoverDrawn);
      break;
    case Overlay::kHud:
      hud.drawHud();
      break;
  }
  if (world.gameState->paused) {
    // The shade only dims when blended, whatever F9 says for the HUD.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    hud.drawPause();
    if (!world.renderSettings.blending) {
      glDisable(GL_BLEND);
    }
  }
  endOverlay(world);
}

}  // namespace plinkastrovenor::app
