// The test level: models, collision world, world and controls as the game
// builds them, and one frame of the world at a time.
#include "TestWorld.h"

// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on

#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <filesystem>

#include "CaptureStdout.h"
#include "app/AppState.h"
#include "app/GameRules.h"
#include "app/Window.h"
#include "core/Toggles.h"
#include "game/Level.h"
#include "scene/PlayerGroup.h"

namespace app = plinkastrovenor::app;
namespace assets = plinkastrovenor::assets;
namespace core = plinkastrovenor::core;
namespace game = plinkastrovenor::game;
namespace input = plinkastrovenor::input;
namespace scene = plinkastrovenor::scene;

namespace plinktest {

TestWorld::TestWorld(uint32_t levelSeed) : runDirectory_(PLINK_RUN_DIR) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  core::resetToggles();
  input::boost = 0.0f;
  game::levelSeedSource = [levelSeed] { return levelSeed; };
  CaptureStream out;
  app::gameState = std::make_unique<game::GameState>();
  app::gameState->laserCooldown = 0.0f;
  app::currentLevel = app::gameState->startNextLevel();

  for (const char* path : {"Resources/spaceship.obj", "Resources/asteroid_M.obj", "Resources/asteroid_L.obj",
                           "Resources/asteroid_XL.obj", "Resources/asteroid_XXL.obj",
                           "Resources/pumpkin_clean.obj", "Resources/laser.obj"}) {
    models_.push_back(std::make_unique<assets::Model>(path, false));
  }
  models_.push_back(std::make_unique<assets::Model>("Resources/tongue.dae", true));
  camera = camera::createCamera(glm::mat4(1.0f), scene::kCameraType, app::gameState.get(), nullptr);
  world = std::make_unique<scene::GameWorld>(
      models_[0].get(),
      std::vector<assets::Model*>{models_[1].get(), models_[2].get(), models_[3].get(), models_[4].get()},
      models_[5].get(), models_[6].get(), models_[7].get(), &collisionWorld, app::gameState.get(),
      app::windowWidth, app::windowHeight);
  world->rebuildWorld(camera.get(), *app::currentLevel);
  controls = std::make_unique<input::InputController>(
      app::window, app::gameState.get(), [this](int key) { return heldKeys.count(key) > 0; },
      [this] { return gamepads; });
}

TestWorld::~TestWorld() {
  controls.reset();
  world.reset();
  camera.reset();
  models_.clear();
  app::currentLevel.reset();
  app::gameState.reset();
  game::levelSeedSource = game::osRandomSeed;
  core::resetToggles();
  input::boost = 0.0f;
}

bool TestWorld::resourcesAvailable() {
  return std::filesystem::exists(std::filesystem::path(PLINK_RUN_DIR) / "Resources/spaceship.obj");
}

std::string TestWorld::frame(float dt) {
  CaptureStream out;
  if (app::gameState->inMenu) {
    dt = 0.0f;
  }
  scene::PlayerGroup player(*world);
  controls->updateFlight(dt, player);
  controls->updateActions(dt, player);
  camera->update(dt);
  world->levelRoot->update(dt);
  world->playerRoot->update(dt);
  dispatch.detectCollisions(collisionWorld, *app::gameState, world->fastMovers());
  app::checkGameOver();

  const glm::mat4 identity(1.0f);
  world->levelRoot->draw(identity, identity, identity, identity);
  world->playerRoot->draw(identity, identity, identity, identity);
  world->spaceshipLight->draw(identity, identity, identity, world->playerRoot->modelMatrix);
  return out.text();
}

bool TestWorld::draws(scene::SceneObject& object) {
  glUseProgram(0);
  const glm::mat4 identity(1.0f);
  object.draw(identity, identity, identity, identity);
  GLint current = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  return current != 0;
}

}  // namespace plinktest
