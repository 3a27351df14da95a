// Resource start-up and shut-down, in their fixed orders.
#include "app/Resources.h"

// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "assets/Model.h"
#include "game/GameState.h"
#include "game/Level.h"
#include "render/DebugDraw.h"
#include "render/ShaderPrograms.h"
#include "render/SkyBox.h"
#include "scene/Camera.h"
#include "scene/CollisionDispatch.h"
#include "scene/GameWorld.h"
#include "ui/Hud.h"

namespace plinkastrovenor::app {

namespace {

constexpr const char* kPumpkinFile = "Resources/pumpkin_clean.obj";
constexpr const char* kAsteroidMFile = "Resources/asteroid_M.obj";
constexpr const char* kAsteroidLFile = "Resources/asteroid_L.obj";
constexpr const char* kAsteroidXLFile = "Resources/asteroid_XL.obj";
constexpr const char* kAsteroidXXLFile = "Resources/asteroid_XXL.obj";
constexpr const char* kLaserFile = "Resources/laser.obj";
constexpr const char* kSpaceshipFile = "Resources/spaceship.obj";
constexpr const char* kTongueFile = "Resources/tongue.dae";
// The HUD's and the menu's shapes, one file each.
constexpr const char* kGuiObjectsDirectory = "Resources/gui_objects";

// The collision world with its parts, and the dispatch of its contacts.
void createCollisionWorld(World& world) {
  btDefaultCollisionConstructionInfo constructionInfo;
  constructionInfo.m_defaultMaxPersistentManifoldPoolSize = 4096;
  constructionInfo.m_defaultMaxCollisionAlgorithmPoolSize = 4096;
  constructionInfo.m_customCollisionAlgorithmMaxElementSize = 0;
  constructionInfo.m_useEpaPenetrationAlgorithm = true;
  world.collisionConfiguration = std::make_unique<btDefaultCollisionConfiguration>(constructionInfo);
  world.collisionDispatcher = std::make_unique<btCollisionDispatcher>(world.collisionConfiguration.get());
  world.broadphase = std::make_unique<btDbvtBroadphase>();
  world.collisionWorld = std::make_unique<btCollisionWorld>(
      world.collisionDispatcher.get(), world.broadphase.get(), world.collisionConfiguration.get());
  world.collisionDispatch = std::make_unique<scene::CollisionDispatch>();
}

}  // namespace

ResourceFilesAhead prefetchResourceFiles() {
  ResourceFilesAhead files;
  // In the order initResources takes them: the level's models, the sky (in
  // the game world), then the HUD's shapes.
  files.models.queue({kPumpkinFile, kAsteroidMFile, kAsteroidLFile, kAsteroidXLFile, kAsteroidXXLFile, kLaserFile,
                      kSpaceshipFile, kTongueFile});
  files.sky.queue(render::kSkyBoxFaces);
  std::vector<std::string> guiObjects;
  // A directory that cannot be listed is left to the HUD to report.
  std::error_code unreadable;
  for (std::filesystem::directory_iterator entry(kGuiObjectsDirectory, unreadable), end;
       !unreadable && entry != end; entry.increment(unreadable)) {
    if (entry->path().extension() == ".obj") {
      guiObjects.push_back(entry->path().generic_string());
    }
  }
  std::sort(guiObjects.begin(), guiObjects.end());
  files.models.queue(guiObjects);
  return files;
}

void initResources(World& world, float renderScale, ResourceFilesAhead* readAhead) {
  assets::ModelFilesAhead* modelFiles = readAhead ? &readAhead->models : nullptr;
  const auto loadPlain = [modelFiles](const char* path) {
    return std::make_unique<assets::Model>(path, false, modelFiles);
  };
  glEnable(GL_DEPTH_TEST);
  glfwSetWindowTitle(world.window.handle, "Plinkastrovenor");
  // Built first so that a broken lit shader stops the run before anything
  // else is loaded.
  auto startupProgram = render::createBloomProgram();
  // The camera never draws, so it gets no program to hold on to.
  world.mainCamera =
      camera::createCamera(glm::mat4(1.0f), scene::kCameraType, nullptr, nullptr);

  createCollisionWorld(world);
  world.debugDrawer = std::make_unique<render::DebugDraw>();
  world.debugDrawer->setDebugMode(btIDebugDraw::DBG_DrawWireframe);
  world.collisionWorld->setDebugDrawer(world.debugDrawer.get());

  world.pumpkinModel = loadPlain(kPumpkinFile);
  world.asteroidModelM = loadPlain(kAsteroidMFile);
  world.asteroidModelL = loadPlain(kAsteroidLFile);
  world.asteroidModelXL = loadPlain(kAsteroidXLFile);
  world.asteroidModelXXL = loadPlain(kAsteroidXXLFile);
  world.laserModel = loadPlain(kLaserFile);
  world.spaceshipModel = loadPlain(kSpaceshipFile);
  world.tongueModel = std::make_unique<assets::Model>(kTongueFile, true, modelFiles);

  std::vector<assets::Model*> asteroidModels = {world.asteroidModelM.get(), world.asteroidModelL.get(),
                                                world.asteroidModelXL.get(), world.asteroidModelXXL.get()};
  world.gameWorld = std::make_unique<scene::GameWorld>(
      world.spaceshipModel.get(), std::move(asteroidModels), world.pumpkinModel.get(), world.laserModel.get(),
      world.tongueModel.get(), world.collisionWorld.get(), &world.events, world.window.width,
      world.window.height, renderScale, scene::Drawing::kDrawn, readAhead ? &readAhead->sky : nullptr);
  world.gameWorld->rebuildWorld(world.mainCamera.get(), *world.currentLevel, world.gameState->random);
  world.hud = std::make_unique<ui::Hud>(*world.gameState, world.window.width, world.window.height, modelFiles);
  startupProgram.reset();
}

void initSimulationResources(World& world) {
  world.mainCamera = camera::createCamera(glm::mat4(1.0f), scene::kCameraType, nullptr, nullptr);
  createCollisionWorld(world);
  world.spaceshipModel = std::make_unique<assets::Model>(kSpaceshipFile, false, nullptr, assets::Upload::kNone);
  world.tongueModel = std::make_unique<assets::Model>(kTongueFile, true, nullptr, assets::Upload::kNone);
  world.gameWorld = std::make_unique<scene::GameWorld>(
      world.spaceshipModel.get(), std::vector<assets::Model*>{}, nullptr, nullptr, world.tongueModel.get(),
      world.collisionWorld.get(), &world.events, 1, 1, 1.0f, scene::Drawing::kNotDrawn);
  world.gameWorld->rebuildWorld(world.mainCamera.get(), *world.currentLevel, world.gameState->random);
}

void rebuildLevelWorld(World& world) {
  if (!world.gameWorld) {
    return;
  }
  removeCollisionObjects(world.collisionWorld.get());
  world.gameWorld->rebuildWorld(world.mainCamera.get(), *world.currentLevel, world.gameState->random);
  // The first frame of a level is seen as from a still camera: the player
  // starts elsewhere than the last level left it.
  world.frameViews.restart();
}

}  // namespace plinkastrovenor::app
