// The paused game's screen: the scene under it dimmed, the word and the
// keys over it.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include <GLFW/glfw3.h>

#include "CaptureStdout.h"
#include "GlTestFiles.h"
#include "game/GameState.h"
#include "app/ScreenKeys.h"
#include "ui/Hud.h"

namespace {

namespace game = plinkastrovenor::game;
namespace ui = plinkastrovenor::ui;

int red(uint32_t rgba) { return static_cast<int>(rgba >> 24); }
int green(uint32_t rgba) { return static_cast<int>((rgba >> 16) & 0xff); }

}  // namespace

TEST(PauseScreen, DimsTheSceneAndShowsTheWordAndTheKeys) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const int32_t width = 320;
  const int32_t height = 240;
  plinktest::CaptureStream out;
  game::GameState state;
  ui::Hud hud(state, width, height);
  const plinktest::TestFramebuffer target(width, height);
  // A bright grey scene, with the depth a frame's last full-screen pass
  // leaves: the screen's plane.
  target.clear(0.8f, 0.8f, 0.8f);
  glClearDepth(0.5);
  glClear(GL_DEPTH_BUFFER_BIT);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  hud.drawPause();
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << "the depth test stays as it was";
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  // A corner far from any text: dimmed to well under half, not blacked out.
  const uint32_t corner = target.pixel(width - 5, 5);
  EXPECT_LT(red(corner), 120) << std::hex << corner;
  EXPECT_GT(red(corner), 40) << std::hex << corner;
  // The word's amber somewhere along its line, brighter than the shade.
  int amber = 0;
  for (int x = 0; x < width; ++x) {
    for (int y = height / 2; y < height * 3 / 4; ++y) {
      const uint32_t p = target.pixel(x, y);
      amber += red(p) > 200 && green(p) > 150;
    }
  }
  EXPECT_GT(amber, 50);
}

TEST(PauseScreen, NamesTheBoundPauseKey) {
  // Large enough that every glyph cell is several pixels wide.
  const int32_t width = 1280;
  const int32_t height = 960;
  plinktest::CaptureStream out;
  game::GameState state;
  ui::Hud hud(state, width, height);
  const plinktest::TestFramebuffer target(width, height);
  plinkastrovenor::input::KeyBindings keys;
  keys.bind(plinkastrovenor::input::Action::kPause, {GLFW_KEY_K});
  hud.pauseKeysLine = plinkastrovenor::app::pauseKeysLine(keys, [](int key) -> const char* {
    return key == GLFW_KEY_K ? "k" : nullptr;
  });
  ASSERT_EQ(hud.pauseKeysLine.substr(0, 2), "K:");
  target.clear(0.8f, 0.8f, 0.8f);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  hud.drawPause();
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);

  // The first glyph's cells where the line is drawn: K's, not P's.
  const char* const kRows[] = {"#.#", "#.#", "##.", "#.#", "#.#"};
  const float aspect = static_cast<float>(height) / static_cast<float>(width);
  const float scale = hud.pauseKeysText->scale;
  const glm::vec2 at = hud.pauseKeysText->position;
  const float cellWidth = ui::kTextCell.x * scale * aspect;
  const float cellHeight = ui::kTextCell.y * scale;
  const float left = at.x - 0.5f * ui::TextPainter::screenWidth(hud.pauseKeysLine, scale, aspect);
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 3; ++column) {
      const float x = left + (static_cast<float>(column) + 0.5f) * cellWidth;
      const float y = at.y + (2.0f - static_cast<float>(row)) * cellHeight;
      const uint32_t p = target.pixel(static_cast<int>((x + 1.0f) * 0.5f * width),
                                      static_cast<int>((y + 1.0f) * 0.5f * height));
      const bool lit = red(p) > 200 && green(p) > 150;
      EXPECT_EQ(lit, kRows[row][column] == '#') << "row " << row << " column " << column << std::hex << " " << p;
    }
  }
}
