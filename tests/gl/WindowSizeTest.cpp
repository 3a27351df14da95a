// The picture follows the window's size: render targets, viewport,
// projection and HUD after a real resize under Xvfb, and a minimised window
// that draws nothing and stands still.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "AppWorld.h"
#include "CaptureStdout.h"
#include "WholeGameStart.h"
#include "app/FrameLoop.h"
#include "app/RenderFrame.h"
#include "app/Resources.h"
#include "app/Window.h"
#include "app/WindowSize.h"
#include "game/GameState.h"
#include "render/RenderTargets.h"
#include "scene/GameWorld.h"
#include "ui/Hud.h"

namespace app = plinkastrovenor::app;
namespace game = plinkastrovenor::game;
namespace core = plinkastrovenor::core;
namespace render = plinkastrovenor::render;
using plinktest::appWorld;

namespace {

constexpr int kStartWidth = 320;
constexpr int kStartHeight = 240;

class WindowSize : public plinktest::WholeGameSuite {
 protected:
  void SetUp() override {
    plinktest::resetRenderSettings();
    appWorld().gameState->inMenu = true;
    appWorld().gameState->startRequested = false;
    appWorld().gameState->quitRequested = false;
  }
  void TearDown() override {
    // The other suites expect the window they started with.
    plinktest::resizeGameWindow(kStartWidth, kStartHeight);
    plinktest::CaptureStream out;
    app::followFramebufferSize(appWorld(), app::gameWindowFramebufferSize(appWorld().window));
    plinktest::resetRenderSettings();
  }

  app::FrameLoop::Clock steppingClock(double step) {
    return [this, step] {
      now_ += step;
      return now_;
    };
  }
  double now_ = 0.0;
};

GLint textureWidth(GLuint texture) {
  GLint width = 0;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  return width;
}

GLint textureHeight(GLuint texture) {
  GLint height = 0;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  return height;
}

}  // namespace

TEST_F(WindowSize, AResizedWindowGetsTargetsViewportAspectAndHudOfItsSize) {
  // Wider and lower than before, so a stretched or cut picture would show.
  const int width = 480, height = 200;
  ASSERT_TRUE(plinktest::resizeGameWindow(width, height));
  app::FrameLoop loop(appWorld(), steppingClock(0.01));
  {
    plinktest::CaptureStream out;
    ASSERT_TRUE(loop.runPass());
  }
  EXPECT_EQ(appWorld().window.width, width);
  EXPECT_EQ(appWorld().window.height, height);

  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, width, height}));

  const render::RenderTargets& targets = appWorld().gameWorld->renderTargets;
  EXPECT_TRUE(targets.hasSize(width, height));
  for (GLuint texture : {targets.sceneTextures[0].id(), targets.sceneTextures[3].id()}) {
    EXPECT_EQ(textureWidth(texture), width);
    EXPECT_EQ(textureHeight(texture), height);
  }
  EXPECT_EQ(textureWidth(targets.pingPongTextures[1].id()), render::bloomSide(width));
  EXPECT_EQ(textureHeight(targets.pingPongTextures[1].id()), render::bloomSide(height));
  glBindTexture(GL_TEXTURE_2D, 0);


  // The menu keeps its centre and its proportions.
  const glm::mat4& entry = appWorld().hud->startGameText->modelMatrix;
  EXPECT_FLOAT_EQ(entry[3][0], 0.0f);
  EXPECT_NEAR(entry[0][0], 0.3f * 200.0f / 480.0f, 1e-6f);
  EXPECT_NEAR(entry[1][1], 0.3f, 1e-6f);
  EXPECT_NEAR(appWorld().hud->scorePlaces[0][0][0], 0.25f * 200.0f / 480.0f, 1e-6f);

  // Screenshot of a frame: the scene reaches every part of the window, not
  // only the corner the old size covered. Outside it the picture would stay
  // one flat colour (the clear grey, or black from the last pass).
  glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  app::renderFrame(appWorld(), 0.0f);
  // Projection: x is narrowed by the window's aspect.
  const glm::mat4& projection = appWorld().frameViews.last().projection;
  EXPECT_NEAR(projection[1][1] / projection[0][0], 480.0f / 200.0f, 1e-4f);
  std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4));
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  const auto coloursIn = [&](int x0, int x1, int y0, int y1) {
    std::set<uint32_t> colours;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = &pixels[static_cast<size_t>((y * width + x) * 4)];
        colours.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
      }
    }
    return colours.size();
  };
  // Beyond the old width, and the top rows of the new height.
  EXPECT_GT(coloursIn(kStartWidth, width, 0, height), 20u);
  EXPECT_GT(coloursIn(0, width, height - 20, height), 20u);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(WindowSize, AMinimisedWindowDrawsNothingStandsStillAndResumes) {
  appWorld().gameState->inMenu = false;
  appWorld().gameState->lives = 3;
  bool minimised = true;
  app::FrameLoop loop(appWorld(), steppingClock(0.02), [&minimised] {
    return minimised ? app::FramebufferSize{} : app::FramebufferSize{kStartWidth, kStartHeight};
  });
  const GLuint sceneFramebuffer = appWorld().gameWorld->renderTargets.sceneFramebuffer.id();
  const glm::vec3 before = appWorld().gameWorld->playerRoot->getPosition();

  // A marker in the back buffer: a pass that drew anything would cover it.
  glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  for (int pass = 0; pass < 5; ++pass) {
    plinktest::CaptureStream out;
    ASSERT_TRUE(loop.runPass());
  }
  unsigned char pixel[4] = {};
  glReadBuffer(GL_BACK);
  glReadPixels(kStartWidth / 2, kStartHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_EQ(std::vector<int>(pixel, pixel + 3), (std::vector<int>{255, 0, 255}));
  EXPECT_EQ(appWorld().gameWorld->playerRoot->getPosition(), before);
  EXPECT_EQ(appWorld().window.width, kStartWidth);
  EXPECT_EQ(appWorld().window.height, kStartHeight);
  EXPECT_EQ(appWorld().gameWorld->renderTargets.sceneFramebuffer.id(), sceneFramebuffer);
  EXPECT_TRUE(appWorld().gameWorld->renderTargets.hasSize(kStartWidth, kStartHeight));

  // Restored: one pass moves the world by one step, not by the time spent
  // minimised.
  minimised = false;
  const double speed = appWorld().gameState->speed;
  {
    plinktest::CaptureStream out;
    ASSERT_TRUE(loop.runPass());
  }
  const float travelled = before.z - appWorld().gameWorld->playerRoot->getPosition().z;
  EXPECT_GT(travelled, 0.0f);
  EXPECT_LT(travelled, static_cast<float>(speed * 0.02 * 1.5) + 1e-3f);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
