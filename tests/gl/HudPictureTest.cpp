// Not a check: renders the HUD and the menu (after a lost game that set a
// new best, with the level banner up) over a dark background into a PNG,
// for looking at the layout by eye. Run with
//   gl_tests --gtest_also_run_disabled_tests --gtest_filter='HudPicture.*'
// and set PLINK_HUD_PICTURE to choose the file (default /tmp/plink_hud.png)
// and PLINK_HUD_SIZE for the window size (default 1280x1024).
#include <FreeImage.h>
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CaptureStdout.h"
#include "GlTestFiles.h"
#include "game/GameState.h"
#include "ui/Hud.h"

namespace {

namespace game = plinkastrovenor::game;
namespace ui = plinkastrovenor::ui;

TEST(HudPicture, DISABLED_WritesHudAndMenuOverADarkBackground) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  int32_t width = 1280;
  int32_t height = 1024;
  if (const char* size = std::getenv("PLINK_HUD_SIZE")) {
    std::sscanf(size, "%dx%d", &width, &height);
  }
  plinktest::CaptureStream out;
  game::GameState state;
  ui::Hud hud(state, width, height);
  state.lives = 2;
  state.laserCooldown = 0.1f;
  state.score = 1234.5;
  state.nextLevelNumber = 4;
  state.highscore = 98765.4;
  state.menuSelection = 0;
  state.lastGameScore = 2345.6;
  state.lastGameSetHighscore = true;
  state.inMenu = false;
  state.feedback.levelBannerLeft = 1.0f;
  state.feedback.bannerLevel = 12;

  const plinktest::TestFramebuffer target(width, height);
  target.clear(0.02f, 0.03f, 0.06f);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  hud.drawHud();
  state.inMenu = true;
  hud.drawMenu();
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);

  // BGRA rows from the bottom up is FreeImage's own 32-bit layout.
  std::vector<BYTE> pixels(static_cast<size_t>(width * height * 4));
  glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
  FIBITMAP* image = FreeImage_ConvertFromRawBits(pixels.data(), width, height, width * 4, 32,
                                                 FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK,
                                                 FI_RGBA_BLUE_MASK, FALSE);
  const char* path = std::getenv("PLINK_HUD_PICTURE");
  EXPECT_TRUE(FreeImage_Save(FIF_PNG, image, path ? path : "/tmp/plink_hud.png", 0));
  FreeImage_Unload(image);
}

}  // namespace
