// The render scale in the whole game started in process: below 1 the scene
// and its effects are drawn smaller and scaled up to fill the window, the
// HUD stays as sharp as at full scale, a resize keeps the scale, and "auto"
// picks half size on this machine's software renderer.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include <glm/glm.hpp>

#include "AppWorld.h"
#include "CaptureStdout.h"
#include "WholeGameStart.h"
#include "app/RenderFrame.h"
#include "app/RenderScaleChoice.h"
#include "app/Resources.h"
#include "app/Window.h"
#include "app/WindowSize.h"
#include "game/GameState.h"
#include "input/InputController.h"
#include "input/StepCommand.h"
#include "render/FrameView.h"
#include "render/RenderTargets.h"
#include "scene/Camera.h"
#include "scene/GameWorld.h"
#include "scene/PlayerGroup.h"
#include "ui/Hud.h"

namespace app = plinkastrovenor::app;
namespace core = plinkastrovenor::core;
namespace render = plinkastrovenor::render;
namespace scene = plinkastrovenor::scene;
using plinktest::appWorld;

namespace {

using Image = std::vector<glm::vec3>;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

class RenderScale : public plinktest::WholeGameSuite {
 protected:
  void SetUp() override {
    plinktest::resetRenderSettings();
    // In play, standing still: the HUD shows its labels and digits.
    appWorld().gameState->inMenu = false;
    appWorld().gameState->score = 1234.0;
    scene::PlayerGroup player(*appWorld().gameWorld);
    appWorld().inputController->updateFlight(0.0f, player, plinkastrovenor::input::StepCommand{});
    ASSERT_TRUE(playIn(kWidth, kHeight));
  }
  void TearDown() override {
    appWorld().gameWorld->setRenderScale(1.0f);
    appWorld().gameState->inMenu = true;
    plinktest::resetRenderSettings();
    // The other suites expect the window they started with.
    playIn(320, 240);
  }

  // Resizes the game's window and lets the game follow at once, as its
  // next frame pass would.
  static bool playIn(int width, int height) {
    if (!plinktest::resizeGameWindow(width, height)) {
      return false;
    }
    {
      plinktest::CaptureStream quiet;
      app::followFramebufferSize(appWorld(), app::gameWindowFramebufferSize(appWorld().window));
    }
    glfwSwapBuffers(appWorld().window.handle);
    return true;
  }

  // One still frame as the game renders it, read back from the window.
  static Image frame() {
    const render::FrameView still = render::buildFrameView(
        appWorld().gameWorld->playerRoot->modelMatrix, appWorld().mainCamera->localView,
        appWorld().window.width, appWorld().window.height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    app::renderFrame(appWorld(), still, 0.0f);
    Image image(static_cast<size_t>(appWorld().window.width * appWorld().window.height));
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, appWorld().window.width, appWorld().window.height, GL_RGB, GL_FLOAT, image.data());
    return image;
  }

  static glm::vec3 at(const Image& image, int x, int y) {
    return image[static_cast<size_t>(y * appWorld().window.width + x)];
  }

  // Mean colour of a block of the picture, in pixels from the bottom left.
  static glm::vec3 blockMean(const Image& image, int x0, int y0, int x1, int y1) {
    glm::vec3 sum(0.0f);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        sum += at(image, x, y);
      }
    }
    return sum / static_cast<float>((x1 - x0) * (y1 - y0));
  }

  // Contrast across the edges of the score's first digit: the mean of the
  // strongest tenth of the brightness steps between neighbouring pixels in
  // the digit's box, where the digit's own edges are.
  static double digitEdgeContrast(const Image& image) {
    const glm::mat4& place = appWorld().hud->scorePlaces[0];
    // The digit's mesh spans about one unit from its placed origin.
    const auto pixelX = [](float ndc) { return static_cast<int>((ndc * 0.5f + 0.5f) * appWorld().window.width); };
    const auto pixelY = [](float ndc) { return static_cast<int>((ndc * 0.5f + 0.5f) * appWorld().window.height); };
    const int x0 = std::max(pixelX(place[3][0] - 0.5f * place[0][0]), 1);
    const int x1 = std::min(pixelX(place[3][0] + 1.5f * place[0][0]), appWorld().window.width - 1);
    const int y0 = std::max(pixelY(place[3][1] - 0.75f * place[1][1]), 1);
    const int y1 = std::min(pixelY(place[3][1] + 0.75f * place[1][1]), appWorld().window.height - 1);
    std::vector<double> steps;
    const auto brightness = [&](int x, int y) {
      const glm::vec3 c = at(image, x, y);
      return (c.r + c.g + c.b) / 3.0;
    };
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        steps.push_back(std::abs(brightness(x + 1, y) - brightness(x, y)));
        steps.push_back(std::abs(brightness(x, y + 1) - brightness(x, y)));
      }
    }
    std::sort(steps.begin(), steps.end(), std::greater<double>());
    const size_t strongest = std::max<size_t>(steps.size() / 10, 1);
    double sum = 0.0;
    for (size_t i = 0; i < strongest; ++i) {
      sum += steps[i];
    }
    return sum / static_cast<double>(strongest);
  }

  static GLint textureSide(GLuint texture, GLenum which) {
    GLint side = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, which, &side);
    glBindTexture(GL_TEXTURE_2D, 0);
    return side;
  }

  static void expectTargetsOfSize(int width, int height) {
    const render::RenderTargets& targets = appWorld().gameWorld->renderTargets;
    EXPECT_TRUE(targets.hasSize(width, height));
    for (GLuint texture : {targets.sceneTextures[0].id(), targets.sceneTextures[1].id(),
                           targets.sceneTextures[2].id(), targets.sceneTextures[3].id()}) {
      EXPECT_EQ(textureSide(texture, GL_TEXTURE_WIDTH), width);
      EXPECT_EQ(textureSide(texture, GL_TEXTURE_HEIGHT), height);
    }
    // The bloom blur runs at half the scene's size at every scale.
    for (GLuint texture : {targets.pingPongTextures[0].id(), targets.pingPongTextures[1].id()}) {
      EXPECT_EQ(textureSide(texture, GL_TEXTURE_WIDTH), render::bloomSide(width));
      EXPECT_EQ(textureSide(texture, GL_TEXTURE_HEIGHT), render::bloomSide(height));
    }
  }
};

}  // namespace

TEST_F(RenderScale, HalfScaleDrawsHalfSizeTargetsAndFillsTheWindow) {
  const Image full = frame();
  EXPECT_FALSE(appWorld().gameWorld->renderTargets.upscaled());
  appWorld().gameWorld->setRenderScale(0.5f);
  const Image half = frame();
  expectTargetsOfSize(kWidth / 2, kHeight / 2);
  EXPECT_TRUE(appWorld().gameWorld->renderTargets.upscaled());

  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, kWidth, kHeight}));

  // Block by block, the picture at half scale is the full one, only softer:
  // a picture in one corner, or stretched, or left grey, would differ.
  constexpr int kBlocks = 4;
  float worst = 0.0f;
  for (int by = 0; by < kBlocks; ++by) {
    for (int bx = 0; bx < kBlocks; ++bx) {
      const int x0 = bx * kWidth / kBlocks, x1 = (bx + 1) * kWidth / kBlocks;
      const int y0 = by * kHeight / kBlocks, y1 = (by + 1) * kHeight / kBlocks;
      const glm::vec3 d = glm::abs(blockMean(full, x0, y0, x1, y1) - blockMean(half, x0, y0, x1, y1));
      worst = std::max({worst, d.r, d.g, d.b});
    }
  }
  std::printf("largest block-mean difference between scale 1 and 0.5: %.1f/255\n", worst * 255.0f);
  EXPECT_LT(worst, 12.0f / 255.0f);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderScale, HudDigitsStayAsSharpAsAtFullScale) {
  const double full = digitEdgeContrast(frame());
  appWorld().gameWorld->setRenderScale(0.5f);
  const double half = digitEdgeContrast(frame());
  std::printf("score digit edge contrast: %.3f at scale 1, %.3f at 0.5 (%.1f%%)\n", full, half,
              100.0 * half / full);
  EXPECT_GT(full, 0.1);
  EXPECT_NEAR(half, full, 0.1 * full);
}

TEST_F(RenderScale, ASizeChangeKeepsTheScale) {
  appWorld().gameWorld->setRenderScale(0.5f);
  ASSERT_TRUE(playIn(480, 200));
  EXPECT_FLOAT_EQ(appWorld().gameWorld->renderScale(), 0.5f);
  expectTargetsOfSize(240, 100);
  const Image picture = frame();
  // Filled to the new size: the top right corner holds the scene, not the
  // clear grey.
  const glm::vec3 grey(0.2f);
  const glm::vec3 corner = blockMean(picture, 400, 150, 480, 200);
  EXPECT_GT(glm::length(corner - grey), 0.02f);

  // Back at full scale the targets are the window's size again.
  appWorld().gameWorld->setRenderScale(1.0f);
  expectTargetsOfSize(480, 200);
  EXPECT_FALSE(appWorld().gameWorld->renderTargets.upscaled());
}

TEST_F(RenderScale, AutoChoosesHalfOnThisSoftwareRenderer) {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  ASSERT_NE(renderer, nullptr);
  app::WindowSettings settings;
  settings.automaticRenderScale = true;
  std::ostringstream out;
  EXPECT_FLOAT_EQ(app::chooseRenderScale(settings, renderer, out), 0.5f) << renderer;
  EXPECT_NE(out.str().find("Render scale 0.5"), std::string::npos) << out.str();
}
