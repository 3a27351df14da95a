// The run's owners and their one instance.
#include "app/ProcessResources.h"

#include <btBulletCollisionCommon.h>

#include "assets/Model.h"
#include "game/GameState.h"
#include "game/Level.h"
#include "input/InputController.h"
#include "render/DebugDraw.h"
#include "scene/Camera.h"
#include "scene/CollisionDispatch.h"
#include "scene/GameWorld.h"
#include "ui/Hud.h"

namespace plinkastrovenor::app {

// Holds the run's owners in one record that outlives the exit handlers, and empties the collision
// world before its members are released.
ProcessResources::ProcessResources() = default;

// The body runs before any member is destroyed; a moved-from record has no collision world, so
// nothing happens.
ProcessResources::~ProcessResources() { removeCollisionObjects(collisionWorld.get()); }

ProcessResources::ProcessResources(ProcessResources&&) noexcept = default;

ProcessResources& processResources() {
  // NOTE: deliberately leaked, see the header.
  static ProcessResources* const resources = new ProcessResources();
  return *resources;
}

void removeCollisionObjects(btCollisionWorld* world) {
  if (!world) {
    return;
  }
  btCollisionObjectArray& objects = world->getCollisionObjectArray();
  // Each removal shrinks this same array. Counting up with three objects would stop after two and
  // leave one behind.
  for (int i = objects.size() - 1; i >= 0; --i) {
    world->removeCollisionObject(objects[i]);
  }
}

}  // namespace plinkastrovenor::app
