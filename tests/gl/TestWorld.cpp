// The test game: start-up as the game does it, and frames of the game's own
// loop on a scripted clock.
#include "AppWorld.h"
#include "TestWorld.h"

// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on

#include <cstdlib>
#include <filesystem>

#include "CaptureStdout.h"
#include "WholeGameStart.h"
#include "app/GameStart.h"
#include "app/PlayerInput.h"
#include "app/Resources.h"
#include "app/Window.h"
#include "game/Level.h"
#include "input/InputController.h"
#include "input/PlayerCommands.h"
#include "render/Texture.h"
#include "scene/Camera.h"
#include "scene/GameWorld.h"

namespace app = plinkastrovenor::app;
namespace core = plinkastrovenor::core;
namespace game = plinkastrovenor::game;
namespace input = plinkastrovenor::input;
namespace render = plinkastrovenor::render;
namespace scene = plinkastrovenor::scene;

namespace plinktest {

namespace {

// The loop prints a one-time notice some passes into a run.
constexpr const char* kLoopNotice = "Please stop warnings!";
constexpr int kMostPassesBeforeTheNotice = 100;

}  // namespace

TestWorld::TestWorld(uint32_t levelSeed) : runDirectory_(PLINK_RUN_DIR) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  plinktest::resetRenderSettings();
  CaptureStream out;
  app::GameStart start;
  start.keys = [this](input::Action action) {
    return bindings_.holds(action, [this](int key) { return heldKeys.count(key) > 0; });
  };
  start.gamepads = [this] { return gamepads; };
  start.levelSeeds = [levelSeed] { return levelSeed; };
  app::startGame(appWorld(), start);

  state = appWorld().gameState.get();
  world = appWorld().gameWorld.get();
  camera = appWorld().mainCamera.get();
  collisionWorld = appWorld().collisionWorld.get();
  controls = appWorld().inputController.get();

  // The notice is taken here, in the menu, so that every test sees only what
  // its own frames print.
  loop_ = std::make_unique<app::FrameLoop>(appWorld(), [this] { return now_; });
  for (int pass = 0; pass < kMostPassesBeforeTheNotice; ++pass) {
    if (frame(0.0f).find(kLoopNotice) != std::string::npos) {
      break;
    }
  }
  // Tests that check for GL errors see only those of their own calls.
  while (glGetError() != GL_NO_ERROR) {
  }
}

TestWorld::~TestWorld() {
  loop_.reset();
  appWorld().releaseGame();
  glfwSetWindowShouldClose(appWorld().window.handle, GLFW_FALSE);
  plinktest::resetRenderSettings();
}

bool TestWorld::resourcesAvailable() {
  return std::filesystem::exists(std::filesystem::path(PLINK_RUN_DIR) / "Resources/spaceship.obj");
}

std::string TestWorld::frame(float dt) {
  CaptureStream out;
  now_ += static_cast<double>(dt);
  loop_->runPass();
  return out.text();
}

std::string TestWorld::steps(float dt) {
  CaptureStream out;
  app::readPlayerInput(appWorld());
  loop_->advance(dt);
  return out.text();
}

input::StepCommand TestWorld::command() {
  app::readPlayerInput(appWorld());
  return appWorld().playerCommands->takeStep();
}

void TestWorld::press(input::Action action) { appWorld().playerCommands->pressed(action); }

bool TestWorld::draws(scene::SceneObject& object) {
  glUseProgram(0);
  const glm::mat4 identity(1.0f);
  object.draw(render::FrameView{}, core::RenderSettings{}, identity);
  GLint current = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  return current != 0;
}

}  // namespace plinktest
