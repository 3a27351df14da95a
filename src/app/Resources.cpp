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

#include "app/AppState.h"
#include "app/Window.h"
#include "assets/ModelPrefetch.h"
#include "render/ShaderPrograms.h"
#include "render/SkyBox.h"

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

std::unique_ptr<assets::Model> loadPlain(const char* path) {
  return std::make_unique<assets::Model>(path, false);
}

}  // namespace

void prefetchResourceFiles() {
  // In the order initResources takes them: the level's models, the sky (in
  // the game world), then the HUD's shapes.
  assets::prefetchModelFiles({kPumpkinFile, kAsteroidMFile, kAsteroidLFile, kAsteroidXLFile, kAsteroidXXLFile,
                              kLaserFile, kSpaceshipFile, kTongueFile});
  render::prefetchSkyFaces(render::kSkyBoxFaces);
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
  assets::prefetchModelFiles(guiObjects);
}

void initResources(float renderScale) {
  glEnable(GL_DEPTH_TEST);
  glfwSetWindowTitle(window, "Plinkastrovenor");
  // Built first so that a broken lit shader stops the run before anything
  // else is loaded.
  auto startupProgram = render::createBloomProgram();
  // The camera never draws, so it gets no program to hold on to.
  mainCamera = camera::createCamera(glm::mat4(1.0f), scene::kCameraType, gameState.get(), nullptr);

  btDefaultCollisionConstructionInfo constructionInfo;
  constructionInfo.m_defaultMaxPersistentManifoldPoolSize = 4096;
  constructionInfo.m_defaultMaxCollisionAlgorithmPoolSize = 4096;
  constructionInfo.m_customCollisionAlgorithmMaxElementSize = 0;
  constructionInfo.m_useEpaPenetrationAlgorithm = true;
  collisionConfiguration = std::make_unique<btDefaultCollisionConfiguration>(constructionInfo);
  collisionDispatcher = std::make_unique<btCollisionDispatcher>(collisionConfiguration.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  collisionWorld = std::make_unique<btCollisionWorld>(collisionDispatcher.get(), broadphase.get(),
                                                      collisionConfiguration.get());
  debugDrawer = std::make_unique<render::DebugDraw>();
  debugDrawer->setDebugMode(btIDebugDraw::DBG_DrawWireframe);
  collisionWorld->setDebugDrawer(debugDrawer.get());
  collisionDispatch = std::make_unique<scene::CollisionDispatch>();

  pumpkinModel = loadPlain(kPumpkinFile);
  asteroidModelM = loadPlain(kAsteroidMFile);
  asteroidModelL = loadPlain(kAsteroidLFile);
  asteroidModelXL = loadPlain(kAsteroidXLFile);
  asteroidModelXXL = loadPlain(kAsteroidXXLFile);
  laserModel = loadPlain(kLaserFile);
  spaceshipModel = loadPlain(kSpaceshipFile);
  tongueModel = std::make_unique<assets::Model>(kTongueFile, true);

  std::vector<assets::Model*> asteroidModels = {asteroidModelM.get(), asteroidModelL.get(),
                                                asteroidModelXL.get(), asteroidModelXXL.get()};
  gameWorld = std::make_unique<scene::GameWorld>(spaceshipModel.get(), std::move(asteroidModels),
                                                 pumpkinModel.get(), laserModel.get(), tongueModel.get(),
                                                 collisionWorld.get(), gameState.get(),
                                                 windowWidth, windowHeight, renderScale);
  gameWorld->rebuildWorld(mainCamera.get(), *currentLevel);
  hud = std::make_unique<ui::Hud>(*gameState, windowWidth, windowHeight);
  startupProgram.reset();
}

void removeAllCollisionObjects() { removeCollisionObjects(collisionWorld.get()); }

void rebuildLevelWorld() {
  if (!gameWorld) {
    return;
  }
  removeAllCollisionObjects();
  gameWorld->rebuildWorld(mainCamera.get(), *currentLevel);
  // The first frame of a level is seen as from a still camera: the player
  // starts elsewhere than the last level left it.
  processResources().frameViews.restart();
}

void releaseResources() {
  // The record's destructor releases the owners in shut-down order.
  ProcessResources released(std::move(processResources()));
}

}  // namespace plinkastrovenor::app
