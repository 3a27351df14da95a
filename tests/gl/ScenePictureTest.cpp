// What the player sees of the ship's own parts in a real frame at 640x480:
// the engine glow hides behind a rock in front of it and does not light a
// rock through the hull, and the tongue shows from the flight camera when it
// shoots.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <glm/glm.hpp>

#include "CaptureStdout.h"
#include "WholeGameStart.h"
#include "app/AppState.h"
#include "app/RenderFrame.h"
#include "app/Resources.h"
#include "app/Window.h"
#include "app/WindowSize.h"
#include "core/Toggles.h"
#include "input/InputController.h"
#include "render/FrameMatrices.h"
#include "render/RenderTargets.h"
#include "scene/Asteroid.h"
#include "scene/Camera.h"
#include "scene/PlayerGroup.h"
#include "scene/SpaceshipLight.h"
#include "scene/Tongue.h"

namespace app = plinkastrovenor::app;
namespace core = plinkastrovenor::core;
namespace render = plinkastrovenor::render;
namespace scene = plinkastrovenor::scene;

namespace {

using Image = std::vector<glm::vec4>;

// The engine's blue: the plate, its glow and what its light makes shine.
bool engineBlue(const glm::vec4& pixel) { return pixel.b > 0.5f && pixel.r < 0.5f * pixel.b; }

size_t count(const Image& image, bool (*test)(const glm::vec4&)) {
  return static_cast<size_t>(std::count_if(image.begin(), image.end(), test));
}

class ScenePicture : public plinktest::WholeGameSuite {
 protected:
  void SetUp() override {
    core::resetToggles();
    ASSERT_TRUE(resize(640, 480));
    // The ship, its light and its tongue take their poses in play.
    app::gameState->inMenu = false;
    scene::PlayerGroup player(*app::gameWorld);
    app::inputController->updateFlight(0.0f, player);
  }
  void TearDown() override {
    core::resetToggles();
    app::gameState->inMenu = true;
    // The other suites expect the window the game started with.
    EXPECT_TRUE(resize(320, 240));
  }

  static bool resize(int width, int height) {
    if (!plinktest::resizeGameWindow(width, height)) {
      return false;
    }
    plinktest::CaptureStream quiet;
    app::followFramebufferSize(app::gameWindowFramebufferSize());
    glfwSwapBuffers(app::window);
    return true;
  }

  // One still frame as the game renders it: the window's picture, or the
  // scene with its bloom before the HUD and the menu are drawn over it.
  static Image frame(bool sceneOnly = false) {
    render::updateFrameMatrices(app::gameWorld->playerRoot->modelMatrix, app::mainCamera->localView,
                                app::windowWidth, app::windowHeight);
    app::gameWorld->prevViewProject = render::viewProjectMatrix;
    app::renderFrame(0.0f);
    Image image(static_cast<size_t>(app::windowWidth * app::windowHeight));
    if (sceneOnly) {
      glBindTexture(GL_TEXTURE_2D, app::gameWorld->renderTargets.sceneTextures[render::kSceneComposite].id());
      glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, image.data());
      glBindTexture(GL_TEXTURE_2D, 0);
      return image;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, app::windowWidth, app::windowHeight, GL_RGBA, GL_FLOAT, image.data());
    return image;
  }

  // World positions of the camera, the engine plate and the ship.
  static glm::vec3 eye() { return app::mainCamera->worldPosition(pose()); }
  static glm::vec3 plate() { return glm::vec3(pose() * app::gameWorld->spaceshipLight->transform[3]); }
  static glm::vec3 ship() { return glm::vec3(pose() * glm::vec4(app::gameWorld->spaceship->getPosition(), 1.0f)); }
  static glm::mat4 pose() { return app::gameWorld->playerRoot->modelMatrix; }
};

// A rock of the level moved to a world position for a scope; `justHit` shows
// it as in the frame where it struck the ship.
class MovedRock {
 public:
  MovedRock(const glm::vec3& at, bool justHit)
      : rock_(*app::gameWorld->asteroids.front()), saved_(rock_.transform) {
    rock_.transform[3] = glm::inverse(app::gameWorld->levelRoot->modelMatrix) * glm::vec4(at, 1.0f);
    if (justHit) {
      rock_.intact = false;
      rock_.gone = false;
      rock_.crashTime = 0.0f;
    }
  }
  ~MovedRock() {
    rock_.transform = saved_;
    rock_.intact = true;
    rock_.gone = false;
  }
  MovedRock(const MovedRock&) = delete;
  MovedRock& operator=(const MovedRock&) = delete;

 private:
  scene::Asteroid& rock_;
  glm::mat4 saved_;
};

TEST_F(ScenePicture, EngineGlowHidesBehindRocksAndDoesNotLightOneThroughTheHull) {
  const size_t open = count(frame(true), engineBlue);
  ASSERT_GT(open, 300u) << "the engine plate and its glow are in view";
  const struct {
    const char* name;
    float towardsPlate;  // 0 at the camera, 1 at the plate; -1: on the ship
    double most;         // engine-blue pixels, as a share of the open view's
  } cases[] = {
      {"rock halfway between camera and plate", 0.5f, 0.05},
      {"rock just in front of the plate", 0.9f, 0.05},
      {"rock that has just hit the ship, sitting on it", -1.0f, 1.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool onShip = c.towardsPlate < 0.0f;
    MovedRock rock(onShip ? ship() : glm::mix(eye(), plate(), c.towardsPlate), onShip);
    if (onShip) {
      app::gameState->inMenu = true;  // the loss's frozen frame
    }
    const size_t blue = count(frame(true), engineBlue);
    app::gameState->inMenu = false;
    std::printf("%s: %zu engine-blue pixels (%zu without the rock)\n", c.name, blue, open);
    EXPECT_LE(static_cast<double>(blue), c.most * static_cast<double>(open));
  }
}

// At the height of a shot the tongue stands out ahead of the ship in its
// own pink; at rest it stays tucked under the nose.
TEST_F(ScenePicture, TongueShowsFromTheFlightCameraWhenItShoots) {
  scene::Tongue& tongue = *app::gameWorld->tongue;
  const struct {
    const char* name;
    float time;  // on the tongue's clock
    size_t fewest;
    size_t most;
  } cases[] = {{"at rest", 0.38f, 0, 0}, {"fully out", 0.7f, 400, 100000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tongue.shooting = true;
    tongue.animationTime = c.time;
    tongue.update(0.0f);
    const Image with = frame();
    const std::vector<plinkastrovenor::assets::SkinnedMesh*> meshes = tongue.skinnedMeshes;
    tongue.skinnedMeshes.clear();
    const Image without = frame();
    tongue.skinnedMeshes = meshes;
    size_t shown = 0;
    size_t pink = 0;
    for (size_t i = 0; i < with.size(); ++i) {
      const glm::vec4 d = glm::abs(with[i] - without[i]);
      if (std::max({d.r, d.g, d.b}) > 0.1f) {
        ++shown;
        pink += with[i].r > 0.5f && with[i].r > with[i].b && with[i].b > with[i].g ? 1 : 0;
      }
    }
    std::printf("tongue %s: %zu pixels, %zu of them pink\n", c.name, shown, pink);
    EXPECT_GE(shown, c.fewest);
    EXPECT_LE(shown, c.most);
    EXPECT_GE(pink, shown * 3 / 4);
  }
  tongue.shooting = false;
  tongue.animationTime = 0.38f;
  tongue.update(0.0f);
}

}  // namespace
