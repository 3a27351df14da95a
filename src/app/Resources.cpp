// Resource start-up and shut-down, in their fixed orders.
#include "app/Resources.h"

// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on

#include <btBulletCollisionCommon.h>

#include "app/AppState.h"
#include "app/Window.h"
#include "render/ShaderPrograms.h"

namespace plinkastrovenor::app {

namespace {

std::unique_ptr<assets::Model> loadPlain(const char* path) {
  return std::make_unique<assets::Model>(path, false);
}

}  // namespace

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

  pumpkinModel = loadPlain("Resources/pumpkin_clean.obj");
  asteroidModelM = loadPlain("Resources/asteroid_M.obj");
  asteroidModelL = loadPlain("Resources/asteroid_L.obj");
  asteroidModelXL = loadPlain("Resources/asteroid_XL.obj");
  asteroidModelXXL = loadPlain("Resources/asteroid_XXL.obj");
  laserModel = loadPlain("Resources/laser.obj");
  spaceshipModel = loadPlain("Resources/spaceship.obj");
  tongueModel = std::make_unique<assets::Model>("Resources/tongue.dae", true);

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
