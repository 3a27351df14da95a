// The run's world and its one instance.
#include "app/World.h"

#include <btBulletCollisionCommon.h>

#include "app/BestGamesScreen.h"
#include "app/OptionsScreen.h"
#include "assets/Model.h"
#include "game/GameServices.h"
#include "game/GameState.h"
#include "game/Level.h"
#include "input/InputController.h"
#include "input/PlayerCommands.h"
#include "render/DebugDraw.h"
#include "render/DynamicRenderScale.h"
#include "scene/Camera.h"
#include "scene/CollisionDispatch.h"
#include "scene/GameWorld.h"
#include "ui/Hud.h"

namespace plinkastrovenor::app {

World::World() = default;

// Safe after an explicit releaseGame(): the second pass finds only null pointers, and resetting
// those does nothing.
World::~World() { releaseGame(); }

void World::releaseGame() {
  // Its changes reach into the parts below.
  options.reset();
  bestGames.reset();
  removeCollisionObjects(collisionWorld.get());
  collisionDispatch.reset();
  // Bullet's collision world keeps plain pointers to its dispatcher and broadphase and uses them
  // in its destructor, so it has to go before both. The dispatcher in turn refers to the
  // configuration, which therefore goes last.
  collisionWorld.reset();
  debugDrawer.reset();
  broadphase.reset();
  collisionDispatcher.reset();
  collisionConfiguration.reset();
  gameWorld.reset();
  dynamicRenderScale.reset();
  laserModel.reset();
  pumpkinModel.reset();
  asteroidModelM.reset();
  asteroidModelL.reset();
  asteroidModelXL.reset();
  asteroidModelXXL.reset();
  spaceshipModel.reset();
  mainCamera.reset();
  inputController.reset();
  playerCommands.reset();
  hud.reset();
  services.reset();
  gameState.reset();
  currentLevel.reset();
  tongueModel.reset();
}

World& processWorld() {
  // NOTE: deliberately leaked, see the header.
  static World* const world = new World();
  return *world;
}

// A screen that was never created counts as closed.
bool menuScreenOpen(const World& world) {
  return (world.options && world.options->isOpen()) || (world.bestGames && world.bestGames->isOpen());
}

void removeCollisionObjects(btCollisionWorld* world) {
  if (!world) {
    return;
  }
  btCollisionObjectArray& objects = world->getCollisionObjectArray();
  // Bullet fills the gap of a removed object with the last one and shrinks the array, so counting
  // down skips nothing: three objects go as 2, 1, 0. An empty array starts at -1 and the loop
  // never runs.
  for (int i = objects.size() - 1; i >= 0; --i) {
    world->removeCollisionObject(objects[i]);
  }
}

}  // namespace plinkastrovenor::app
