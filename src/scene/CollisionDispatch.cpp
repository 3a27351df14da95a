// Collision transforms and the per-frame dispatch of detected pairs.
#include "scene/CollisionDispatch.h"

#include <btBulletCollisionCommon.h>

#include "game/GameState.h"
#include "scene/SceneObject.h"

namespace plinkastrovenor::scene {

void setCollisionTransform(btCollisionObject& object, const glm::mat4& matrix) {
  // GLM indexes [column][row]; Bullet's basis is given row by row.
  const btMatrix3x3 basis(matrix[0][0], matrix[1][0], matrix[2][0],
                          matrix[0][1], matrix[1][1], matrix[2][1],
                          matrix[0][2], matrix[1][2], matrix[2][2]);
  const btVector3 origin(matrix[3][0], matrix[3][1], matrix[3][2]);
  object.setWorldTransform(btTransform(basis, origin));
}

void setCollisionOrigin(btCollisionObject& object, const glm::vec3& origin) {
  const btMatrix3x3 basis = object.getWorldTransform().getBasis();
  object.setWorldTransform(btTransform(basis, btVector3(origin.x, origin.y, origin.z)));
}

void CollisionDispatch::detectCollisions(btCollisionWorld& world,
                                         const game::GameState& gameState) {
  if (gameState.inMenu) {
    return;
  }
  world.performDiscreteCollisionDetection();
  // NOTE: no reaction adds or removes collision objects, so the manifold
  // list stays valid while it is walked.
  btDispatcher* dispatcher = world.getDispatcher();
  const int manifoldCount = dispatcher->getNumManifolds();
  for (int i = 0; i < manifoldCount; ++i) {
    const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
    auto* first = static_cast<SceneObject*>(manifold->getBody0()->getUserPointer());
    auto* second = static_cast<SceneObject*>(manifold->getBody1()->getUserPointer());
    const bool sameAsLast = (first->serial == lastPairFirst_ && second->serial == lastPairSecond_) ||
                            (first->serial == lastPairSecond_ && second->serial == lastPairFirst_);
    if (sameAsLast) {
      continue;
    }
    first->onCollision(second->typeId);
    second->onCollision(first->typeId);
    lastPairFirst_ = first->serial;
    lastPairSecond_ = second->serial;
  }
}

}  // namespace plinkastrovenor::scene
