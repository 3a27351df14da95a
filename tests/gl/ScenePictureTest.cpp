// What the player sees of the ship's own parts in a real frame at 640x480:
// the engine glow hides behind a rock in front of it, does not light a rock
// through the hull and blinks with the ship; the tongue shows from the
// flight camera when it shoots; beams and pumpkins bloom, rocks stay crisp.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "AppWorld.h"
#include "CaptureStdout.h"
#include "WholeGameStart.h"
#include "app/RenderFrame.h"
#include "assets/Model.h"
#include "app/Resources.h"
#include "app/Window.h"
#include "app/WindowSize.h"
#include "game/GameState.h"
#include "input/InputController.h"
#include "input/StepCommand.h"
#include "render/FrameView.h"
#include "render/RenderTargets.h"
#include "scene/Asteroid.h"
#include "scene/Camera.h"
#include "scene/GameWorld.h"
#include "scene/LaserBeam.h"
#include "scene/PlayerGroup.h"
#include "scene/Pumpkin.h"
#include "scene/SpaceshipLight.h"
#include "scene/Tongue.h"

namespace app = plinkastrovenor::app;
namespace core = plinkastrovenor::core;
namespace game = plinkastrovenor::game;
namespace render = plinkastrovenor::render;
namespace scene = plinkastrovenor::scene;
using plinktest::appWorld;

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
    plinktest::resetRenderSettings();
    ASSERT_TRUE(resize(640, 480));
    // The ship, its light and its tongue take their poses in play.
    appWorld().gameState->inMenu = false;
    scene::PlayerGroup player(*appWorld().gameWorld);
    appWorld().inputController->updateFlight(0.0f, player, plinkastrovenor::input::StepCommand{});
  }
  void TearDown() override {
    plinktest::resetRenderSettings();
    appWorld().gameState->inMenu = true;
    // The other suites expect the window the game started with.
    EXPECT_TRUE(resize(320, 240));
  }

  static bool resize(int width, int height) {
    if (!plinktest::resizeGameWindow(width, height)) {
      return false;
    }
    plinktest::CaptureStream quiet;
    app::followFramebufferSize(appWorld(), app::gameWindowFramebufferSize(appWorld().window));
    glfwSwapBuffers(appWorld().window.handle);
    return true;
  }

  // One still frame as the game renders it: the window's picture, or the
  // scene with its bloom before the HUD and the menu are drawn over it.
  static Image frame(bool sceneOnly = false) {
    render::FrameView still = render::buildFrameView(
        appWorld().gameWorld->playerRoot->modelMatrix, appWorld().mainCamera->localView,
        appWorld().window.width, appWorld().window.height);
    still.shipGraceElapsed = appWorld().gameState->graceElapsed();
    if (sceneOnly) {
      app::renderFrame(appWorld(), still, 0.0f);
      return texture(render::kSceneComposite);
    }
    return windowPicture(still, 0.0f);
  }

  // The window's picture of a frame drawn in the view at the boost.
  static Image windowPicture(const render::FrameView& view, float boost) {
    app::renderFrame(appWorld(), view, boost);
    Image image(static_cast<size_t>(appWorld().window.width * appWorld().window.height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, appWorld().window.width, appWorld().window.height, GL_RGBA, GL_FLOAT, image.data());
    return image;
  }

  // One of the scene target's images from the last frame.
  static Image texture(int32_t attachment) {
    Image image(static_cast<size_t>(appWorld().window.width * appWorld().window.height));
    glBindTexture(GL_TEXTURE_2D, appWorld().gameWorld->renderTargets.sceneTextures[static_cast<size_t>(attachment)].id());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, image.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return image;
  }

  // World positions of the camera, the engine plate and the ship.
  static glm::vec3 eye() { return appWorld().mainCamera->worldPosition(pose()); }
  static glm::vec3 plate() { return glm::vec3(pose() * appWorld().gameWorld->spaceshipLight->transform[3]); }
  static glm::vec3 ship() { return glm::vec3(pose() * glm::vec4(appWorld().gameWorld->spaceship->getPosition(), 1.0f)); }
  static glm::mat4 pose() { return appWorld().gameWorld->playerRoot->modelMatrix; }
};

// A rock of the level moved to a world position for a scope; `justHit` shows
// it as in the frame where it struck the ship.
class MovedRock {
 public:
  MovedRock(const glm::vec3& at, bool justHit)
      : rock_(*appWorld().gameWorld->asteroids.front()), saved_(rock_.transform) {
    rock_.transform[3] = glm::inverse(appWorld().gameWorld->levelRoot->modelMatrix) * glm::vec4(at, 1.0f);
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

// Drawing only reads the world: the same view and settings give the same
// picture however often it is drawn, the motion blur's smear included, and
// leave every object as it was.
TEST_F(ScenePicture, TheSameViewDrawsTheSamePictureAndChangesNothing) {
  const scene::GameWorld& world = *appWorld().gameWorld;
  render::FrameView view = render::buildFrameView(world.playerRoot->modelMatrix, appWorld().mainCamera->localView,
                                                  appWorld().window.width, appWorld().window.height);
  view.previousViewProject = view.viewProject * glm::translate(glm::mat4(1.0f), glm::vec3(0.05f, 0.02f, -0.6f));
  const auto poses = [&world] {
    std::vector<glm::mat4> matrices = {world.playerRoot->modelMatrix, world.spaceship->transform,
                                       world.spaceshipLight->transform, world.tongue->transform};
    for (const auto& asteroid : world.asteroids) {
      matrices.push_back(asteroid->transform);
    }
    return matrices;
  };
  const std::vector<glm::mat4> before = poses();
  const Image first = windowPicture(view, 1.0f);
  const Image second = windowPicture(view, 1.0f);
  EXPECT_TRUE(poses() == before);
  ASSERT_EQ(first.size(), second.size());
  size_t differing = 0;
  for (size_t i = 0; i < first.size(); ++i) {
    differing += first[i] != second[i] ? 1 : 0;
  }
  EXPECT_EQ(differing, 0u);
}

TEST_F(ScenePicture, EngineGlowHidesBehindRocksBlinksWithTheShipAndNeverLightsThroughTheHull) {
  const size_t open = count(frame(true), engineBlue);
  ASSERT_GT(open, 300u) << "the engine plate and its glow are in view";
  const struct {
    const char* name;
    float towardsPlate;  // 0 at the camera, 1 at the plate; -1: on the ship;
                         // -2: out of sight behind the camera, the ship blinked
                         // out; -3: the same, paused
    double least;        // engine-blue pixels, as shares of the open view's
    double most;
  } cases[] = {
      {"rock halfway between camera and plate", 0.5f, 0.0, 0.05},
      {"rock just in front of the plate", 0.9f, 0.0, 0.05},
      {"rock that has just hit the ship, sitting on it", -1.0f, 0.0, 1.1},
      {"no rock, the ship blinked out after a lost life", -2.0f, 0.0, 0.05},
      {"no rock, the same moment paused", -3.0f, 0.9, 1.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool onShip = c.towardsPlate == -1.0f;
    const bool blinking = c.towardsPlate <= -2.0f;
    appWorld().gameState->paused = c.towardsPlate == -3.0f;
    MovedRock rock(onShip ? ship() : glm::mix(eye(), plate(), blinking ? -100.0f : c.towardsPlate), onShip);
    if (onShip) {
      appWorld().gameState->inMenu = true;  // the loss's frozen frame
    }
    if (blinking) {
      appWorld().gameState->lifeGraceLeft = game::kLifeGraceSeconds - 0.5f;  // the dark half of a blink
    }
    const size_t blue = count(frame(true), engineBlue);
    appWorld().gameState->inMenu = false;
    appWorld().gameState->lifeGraceLeft = 0.0f;
    appWorld().gameState->paused = false;
    std::printf("%s: %zu engine-blue pixels (%zu without the rock)\n", c.name, blue, open);
    EXPECT_GE(static_cast<double>(blue), c.least * static_cast<double>(open));
    EXPECT_LE(static_cast<double>(blue), c.most * static_cast<double>(open));
  }
}

// Bloom where the eye expects it: a laser bolt and a pumpkin's highlights
// feed the bright part and wear a halo, a lit rock stays crisp. Each object
// is found as the pixels it changes in the picture.
TEST_F(ScenePicture, BeamsAndPumpkinsBloomAndRocksStayCrisp) {
  auto& world = *appWorld().gameWorld;
  const glm::vec3 ahead = ship() + glm::vec3(0.0f, 0.5f, -7.0f);
  const glm::mat4 rockWas = world.asteroids.front()->transform;
  const glm::mat4 pumpkinWas = world.pumpkins.front()->transform;
  const struct {
    const char* name;
    double fewestBright;  // share of the object's pixels in the bright part
    double mostBright;
    double fewestHalo;    // share of a ring around it that the bloom lifts
    double mostHalo;
  } cases[] = {
      {"laser bolt", 0.8, 1.0, 0.8, 1.0},
      {"pumpkin", 0.03, 0.5, 0.1, 1.0},  // the highlights, not the whole skin
      {"rock", 0.0, 0.005, 0.0, 0.02},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    // The object as the only change between two frames: the bolt without
    // and with its meshes (its light shines in both), the rock or pumpkin
    // far behind the camera and ahead of the ship.
    const auto show = [&](bool shown) {
      if (name == "laser bolt") {
        if (world.spaceship->lasers.empty()) {
          plinktest::CaptureStream quiet;
          scene::PlayerGroup(world).fireLaser();
          world.spaceship->lasers.back()->update(0.2f);
        }
        scene::LaserBeam& beam = *world.spaceship->lasers.back();
        beam.meshes.clear();
        if (shown) {
          for (const auto& mesh : world.laserModel->meshes) {
            beam.meshes.push_back(mesh.get());
          }
        }
        return;
      }
      scene::LevelObject& object = name == "rock" ? static_cast<scene::LevelObject&>(*world.asteroids.front())
                                                 : *world.pumpkins.front();
      object.transform[3] = glm::inverse(world.levelRoot->modelMatrix) *
                            glm::vec4(shown ? ahead : ahead + glm::vec3(0.0f, 0.0f, 1000.0f), 1.0f);
    };
    // The object's own pixels come from frames without bloom, so its halo
    // is not counted as part of it.
    appWorld().renderSettings.bloom = false;
    show(false);
    const Image without = frame(true);
    show(true);
    const Image unbloomed = frame(true);
    appWorld().renderSettings.bloom = true;
    const Image with = frame(true);
    const Image bright = texture(render::kSceneBrightPart);
    show(false);
    if (!world.spaceship->lasers.empty()) {
      plinktest::CaptureStream quiet;
      world.spaceship->lasers.back()->life = -1.0;
      world.spaceship->update(0.0f);
    }

    const int w = appWorld().window.width;
    const int h = appWorld().window.height;
    std::vector<char> object(with.size(), 0);
    for (size_t i = 0; i < with.size(); ++i) {
      const glm::vec4 d = glm::abs(unbloomed[i] - without[i]);
      object[i] = std::max({d.r, d.g, d.b}) > 0.1f ? 1 : 0;
    }
    size_t pixels = 0, brightPixels = 0, ring = 0, lifted = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y * w + x);
        if (object[i]) {
          ++pixels;
          brightPixels += glm::dot(glm::vec3(bright[i]), glm::vec3(0.2126f, 0.7152f, 0.0722f)) > 0.05f ? 1 : 0;
          continue;
        }
        bool near = false;
        for (int dy = -6; dy <= 6 && !near; ++dy) {
          for (int dx = -6; dx <= 6 && !near; ++dx) {
            const int nx = x + dx, ny = y + dy;
            near = nx >= 0 && ny >= 0 && nx < w && ny < h && object[static_cast<size_t>(ny * w + nx)];
          }
        }
        if (near) {
          ++ring;
          const glm::vec4 d = glm::abs(with[i] - unbloomed[i]);
          lifted += std::max({d.r, d.g, d.b}) > 4.0f / 255.0f ? 1 : 0;
        }
      }
    }
    ASSERT_GT(pixels, 50u) << "in view";
    const double brightShare = static_cast<double>(brightPixels) / static_cast<double>(pixels);
    const double haloShare = static_cast<double>(lifted) / static_cast<double>(ring);
    std::printf("%s: %zu pixels, %.1f%% in the bright part; bloom lifts %.1f%% of the ring around it\n", c.name,
                pixels, 100.0 * brightShare, 100.0 * haloShare);
    EXPECT_GE(brightShare, c.fewestBright);
    EXPECT_LE(brightShare, c.mostBright);
    EXPECT_GE(haloShare, c.fewestHalo);
    EXPECT_LE(haloShare, c.mostHalo);
  }
  world.asteroids.front()->transform = rockWas;
  world.pumpkins.front()->transform = pumpkinWas;
}

// A shot reads as a bolt on screen: once its tail has grown, a streak
// several times longer than it is wide, also far ahead (in pixels of a
// 640x480 picture, bloom off).
TEST_F(ScenePicture, LaserBoltIsLongOnScreen) {
  auto& world = *appWorld().gameWorld;
  const struct {
    float seconds;  // of flight
    int fewestRows;
    int mostRows;
    double fewestRowsPerColumn;
  } cases[] = {
      {0.05f, 8, 40, 1.0},   // its tail still growing out of the nose
      {0.2f, 20, 60, 3.0},   // full length, seven units ahead
      {0.6f, 8, 30, 2.0},    // twenty units ahead
  };
  appWorld().renderSettings.bloom = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    {
      plinktest::CaptureStream quiet;
      scene::PlayerGroup(world).fireLaser();
    }
    scene::LaserBeam& beam = *world.spaceship->lasers.back();
    beam.update(c.seconds);
    const Image with = frame(true);
    beam.meshes.clear();
    const Image without = frame(true);
    {
      plinktest::CaptureStream quiet;
      beam.life = -1.0;
      world.spaceship->update(0.0f);
    }
    int left = appWorld().window.width, right = -1, top = appWorld().window.height, bottom = -1;
    for (int y = 0; y < appWorld().window.height; ++y) {
      for (int x = 0; x < appWorld().window.width; ++x) {
        const size_t i = static_cast<size_t>(y * appWorld().window.width + x);
        const glm::vec4 d = glm::abs(with[i] - without[i]);
        if (std::max({d.r, d.g, d.b}) > 0.1f) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
    }
    ASSERT_GE(right, left) << "the bolt is in view";
    const int rows = bottom - top + 1;
    const int columns = right - left + 1;
    std::printf("bolt after %.2f s: %d rows by %d columns\n", c.seconds, rows, columns);
    EXPECT_GE(rows, c.fewestRows);
    EXPECT_LE(rows, c.mostRows);
    EXPECT_GE(static_cast<double>(rows), c.fewestRowsPerColumn * columns);
  }
}

// At the height of a shot the tongue stands out ahead of the ship in its
// own pink; at rest it stays tucked under the nose; while the ship blinks
// after a lost life it blinks with it.
TEST_F(ScenePicture, TongueShowsFromTheFlightCameraWhenItShoots) {
  scene::Tongue& tongue = *appWorld().gameWorld->tongue;
  const struct {
    const char* name;
    float time;        // on the tongue's clock
    float sinceLoss;   // seconds since a life was lost; -1: none
    size_t fewest;
    size_t most;
  } cases[] = {
      {"at rest", 0.38f, -1.0f, 0, 0},
      {"fully out", 0.7f, -1.0f, 400, 100000},
      {"fully out, ship blinking, shown", 0.7f, 0.025f, 400, 100000},
      {"fully out, ship blinking, hidden", 0.7f, 0.5f, 0, 0},
      {"at rest, ship blinking, hidden", 0.38f, 0.5f, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tongue.shooting = true;
    tongue.animationTime = c.time;
    tongue.update(0.0f);
    appWorld().gameState->lifeGraceLeft = c.sinceLoss < 0.0f ? 0.0f : game::kLifeGraceSeconds - c.sinceLoss;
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
  appWorld().gameState->lifeGraceLeft = 0.0f;
  tongue.shooting = false;
  tongue.animationTime = 0.38f;
  tongue.update(0.0f);
}


// A shot rock bursts: its glowing fragments fly apart over the place it
// stood, and within a second they are gone and the picture is as if the
// rock had never been there.
TEST_F(ScenePicture, AShotRockBurstsAndTheBurstFadesWithinASecond) {
  scene::Asteroid& rock = *appWorld().gameWorld->asteroids.front();
  MovedRock moved(ship() + glm::vec3(0.0f, 0.0f, -12.0f), false);
  rock.intact = false;
  rock.gone = true;
  rock.burstTime = -1.0f;
  const Image nothing = frame(true);
  rock.burstTime = 0.0f;
  const auto differing = [&nothing](const Image& image) {
    size_t count = 0;
    for (size_t i = 0; i < image.size(); ++i) {
      const glm::vec4 d = glm::abs(image[i] - nothing[i]);
      count += std::max({d.r, d.g, d.b}) > 0.05f ? 1 : 0;
    }
    return count;
  };
  // The world's steps run the burst on; drawing only shows it.
  std::vector<size_t> shown;
  for (int step = 1; step <= 60; ++step) {
    rock.update(1.0f / 60.0f);
    if (step % 6 == 0) {
      shown.push_back(differing(frame(true)));
    }
  }
  rock.burstTime = -1.0f;
  std::printf("burst pixels every 0.1 s: %zu %zu %zu %zu %zu ...\n", shown[0], shown[1], shown[2], shown[3],
              shown[4]);
  EXPECT_GT(shown[0], 30u) << "fragments at 0.1 s";
  EXPECT_GT(shown[2], 30u) << "still flying at 0.3 s";
  for (size_t k = 5; k < shown.size(); ++k) {
    EXPECT_EQ(shown[k], 0u) << "gone by " << static_cast<double>(k + 1) * 0.1 << " s";
  }
}

// The in-game display (lives, gauge, score) belongs to a game in play: the
// menu, plain or with a demo behind it, shows its own scores only.
TEST_F(ScenePicture, TheHudShowsInPlayOnly) {
  // The life icons' light blue, in the top left corner.
  const auto icons = [](const Image& image) {
    const int width = appWorld().window.width;
    size_t count = 0;
    for (int y = 430; y < 475; ++y) {
      for (int x = 10; x < 150; ++x) {
        const glm::vec4& p = image[static_cast<size_t>(y * width + x)];
        count += p.b > 0.8f && p.g > 0.65f && p.r < 0.5f ? 1 : 0;
      }
    }
    return count;
  };
  const struct {
    const char* what;
    bool inMenu;
    game::Playback playback;
    bool hud;
  } cases[] = {{"in play", false, game::Playback::kNone, true},
               {"the menu", true, game::Playback::kNone, false},
               {"a demo behind the menu", false, game::Playback::kDemo, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    appWorld().gameState->inMenu = c.inMenu;
    appWorld().gameState->playback = c.playback;
    EXPECT_EQ(icons(frame()) > 20, c.hud);
  }
  appWorld().gameState->playback = game::Playback::kNone;
}

}  // namespace
