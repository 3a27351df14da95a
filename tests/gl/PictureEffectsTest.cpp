// The effects as the player sees them, in the whole game started in process
// on a seeded level: the bloom visibly lifts the picture around the lit shapes, and
// under full boost the player's own ship keeps its outline while the motion
// blur streaks the tunnel.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "AppWorld.h"
#include "CaptureStdout.h"
#include "WholeGameStart.h"
#include "app/RenderFrame.h"
#include "app/Resources.h"
#include "app/Window.h"
#include "app/WindowSize.h"
#include "game/GameState.h"
#include "game/Level.h"
#include "input/InputController.h"
#include "input/StepCommand.h"
#include "render/FrameView.h"
#include "scene/Camera.h"
#include "scene/GameWorld.h"
#include "scene/PlayerGroup.h"

namespace app = plinkastrovenor::app;
namespace core = plinkastrovenor::core;
namespace game = plinkastrovenor::game;
namespace render = plinkastrovenor::render;
namespace scene = plinkastrovenor::scene;
using plinktest::appWorld;

namespace {

using Image = std::vector<glm::vec4>;

// The whole game's resources, loaded once for the suite as the game does.
class PictureEffects : public plinktest::WholeGameSuite {
 protected:
  void SetUp() override {
    plinktest::resetRenderSettings();
    // The ship and its engine glow take their poses once play has begun;
    // the menu after a loss shows them so, standing still.
    appWorld().gameState->inMenu = false;
    scene::PlayerGroup player(*appWorld().gameWorld);
    appWorld().inputController->updateFlight(0.0f, player, plinkastrovenor::input::StepCommand{});
    appWorld().gameState->inMenu = true;
  }
  void TearDown() override {
    plinktest::resetRenderSettings();
    appWorld().gameState->inMenu = true;
  }

  // One frame as the game renders it, from the given previous
  // view-projection (or this frame's own, for a still camera).
  Image frame(float boost, const glm::mat4* previous = nullptr) {
    render::FrameView view = stillView();
    if (previous != nullptr) {
      view.previousViewProject = *previous;
    }
    app::renderFrame(appWorld(), view, boost);
    Image image(pixels());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, appWorld().window.width, appWorld().window.height, GL_RGBA, GL_FLOAT, image.data());
    return image;
  }
  // The view from the camera on the player root where it stands, still.
  static render::FrameView stillView() {
    return render::buildFrameView(appWorld().gameWorld->playerRoot->modelMatrix, appWorld().mainCamera->localView,
                                  appWorld().window.width, appWorld().window.height);
  }
  static size_t pixels() { return static_cast<size_t>(appWorld().window.width * appWorld().window.height); }

  // Resizes the game's window and lets the game follow at once, as its next
  // frame pass would; false when X did not give the window that size.
  static bool playIn(int width, int height) {
    if (!plinktest::resizeGameWindow(width, height)) {
      return false;
    }
    {
      plinktest::CaptureStream quiet;
      app::followFramebufferSize(appWorld(), app::gameWindowFramebufferSize(appWorld().window));
    }
    // The window's own buffers take the new size at a buffer swap.
    glfwSwapBuffers(appWorld().window.handle);
    return true;
  }

  // One frame at full boost with F7 off and on: the ship's outline (as the
  // scene pass marked it) keeps its contrast, the world around it streaks.
  void expectShipSharpAndWorldStreaked() {
    // In play, a frame's flight at full boost, steering a little.
    appWorld().gameState->inMenu = false;
    frame(0.0f);
    const glm::mat4 previous =
        stillView().viewProject * glm::translate(glm::mat4(1.0f), glm::vec3(0.05f, 0.02f, -0.6f));
    appWorld().renderSettings.motionBlur = false;
    const Image sharp = frame(1.0f, &previous);
    appWorld().renderSettings.motionBlur = true;
    const Image blurred = frame(1.0f, &previous);

    // The ship's pixels, as the scene pass marked them.
    Image info(pixels());
    glBindTexture(GL_TEXTURE_2D, appWorld().gameWorld->renderTargets.sceneTextures[2].id());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, info.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    const int w = appWorld().window.width;
    const int h = appWorld().window.height;
    const auto ship = [&](int x, int y) { return info[static_cast<size_t>(y * w + x)].b > 1.5f; };

    double sharpContrast = 0.0;
    double blurredContrast = 0.0;
    size_t edges = 0;
    for (int y = 1; y < h - 1; ++y) {
      for (int x = 1; x < w - 1; ++x) {
        if (!ship(x, y)) {
          continue;
        }
        for (const glm::ivec2 step : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
          if (ship(x + step.x, y + step.y)) {
            continue;
          }
          const size_t in = static_cast<size_t>(y * w + x);
          const size_t out = static_cast<size_t>((y + step.y) * w + x + step.x);
          sharpContrast += glm::length(glm::vec3(sharp[in] - sharp[out]));
          blurredContrast += glm::length(glm::vec3(blurred[in] - blurred[out]));
          ++edges;
        }
      }
    }
    ASSERT_GT(edges, 50u) << "the ship is in view";
    std::printf("ship outline contrast with F7 on: %.0f%% of F7 off\n", 100.0 * blurredContrast / sharpContrast);
    EXPECT_GE(blurredContrast, 0.75 * sharpContrast);

    // The world around it still streaks.
    size_t streaked = 0;
    for (size_t i = 0; i < pixels(); ++i) {
      const glm::vec4 d = glm::abs(sharp[i] - blurred[i]);
      streaked += std::max({d.r, d.g, d.b}) > 3.0f / 255.0f ? 1 : 0;
    }
    const double share = static_cast<double>(streaked) / static_cast<double>(pixels());
    std::printf("F7 changes %.1f%% of the picture\n", 100.0 * share);
    EXPECT_GT(share, 0.01);
  }
};

// The level stands still behind the menu with the engine glow lit: F6 must
// change a good part of that picture, not a handful of pixels next to the
// glow. Measured in a 640x480 window, where a halo of a given number of
// texels covers less of the view than in the suite's small one.
TEST_F(PictureEffects, BloomVisiblyChangesTheStillPicture) {
  ASSERT_TRUE(playIn(640, 480));
  appWorld().renderSettings.bloom = true;
  const Image withBloom = frame(0.0f);
  appWorld().renderSettings.bloom = false;
  const Image without = frame(0.0f);
  size_t changed = 0;
  for (size_t i = 0; i < pixels(); ++i) {
    const glm::vec4 d = glm::abs(withBloom[i] - without[i]);
    changed += std::max({d.r, d.g, d.b}) > 3.0f / 255.0f ? 1 : 0;
  }
  const double share = static_cast<double>(changed) / static_cast<double>(pixels());
  std::printf("F6 changes %.2f%% of the still picture at %dx%d\n", 100.0 * share, appWorld().window.width,
              appWorld().window.height);
  EXPECT_GE(share, 0.01);

  // The other tests expect the window the suite started with.
  ASSERT_TRUE(playIn(320, 240));
}

// Under full boost the ship keeps at least three quarters of the contrast
// across its outline with F7 on, compared with F7 off, lit or as lines.
TEST_F(PictureEffects, PlayersShipKeepsItsOutlineUnderFullBoost) {
  for (const core::RenderMode mode : {core::RenderMode::kLit, core::RenderMode::kWireframe}) {
    SCOPED_TRACE(mode == core::RenderMode::kLit ? "lit" : "wireframe");
    appWorld().renderSettings.renderMode = mode;
    expectShipSharpAndWorldStreaked();
  }
}

}  // namespace
