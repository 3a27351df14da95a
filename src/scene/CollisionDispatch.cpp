// Collision transforms and the per-frame dispatch of detected pairs.
#include "scene/CollisionDispatch.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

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

namespace {

// Every object a swept shape crosses, with the fraction of the way at which
// it first touches. Bullet only offers a hit nearer than the callback's
// closest fraction, which this collector leaves at the whole way.
class CrossedObjects : public btCollisionWorld::ConvexResultCallback {
 public:
  struct Crossing {
    btScalar fraction;
    SceneObject* object;
  };

  CrossedObjects(const btCollisionObject& mover, const btBroadphaseProxy& moverProxy)
      : mover_(mover) {
    m_collisionFilterGroup = moverProxy.m_collisionFilterGroup;
    m_collisionFilterMask = moverProxy.m_collisionFilterMask;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ConvexResultCallback::needsCollision(proxy)) {
      return false;
    }
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return other != &mover_ && !static_cast<const SceneObject*>(other->getUserPointer())->isSpent();
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool /*normalInWorldSpace*/) override {
    crossings.push_back({result.m_hitFraction,
                         static_cast<SceneObject*>(result.m_hitCollisionObject->getUserPointer())});
    return m_closestHitFraction;
  }

  std::vector<Crossing> crossings;

 private:
  const btCollisionObject& mover_;
};

}  // namespace

void CollisionDispatch::detectCollisions(btCollisionWorld& world, const game::GameState& gameState,
                                         const std::vector<SceneObject*>& fastMovers) {
  if (gameState.inMenu) {
    return;
  }
  world.performDiscreteCollisionDetection();
  // A mover that jumps further in one frame than a rock is wide would pass
  // through it between two detections; its sweep makes the outcome the same
  // at any frame rate.
  for (SceneObject* mover : fastMovers) {
    sweep(world, *mover);
  }
  // NOTE: no reaction adds or removes collision objects, so the manifold
  // list stays valid while it is walked.
  btDispatcher* dispatcher = world.getDispatcher();
  const int manifoldCount = dispatcher->getNumManifolds();
  for (int i = 0; i < manifoldCount; ++i) {
    const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
    auto* first = static_cast<SceneObject*>(manifold->getBody0()->getUserPointer());
    auto* second = static_cast<SceneObject*>(manifold->getBody1()->getUserPointer());
    // A spent object stays registered until its next update: taking it out
    // now would change the manifold list under this walk.
    if (first->isSpent() || second->isSpent()) {
      continue;
    }
    report(*first, *second);
  }
}

void CollisionDispatch::report(SceneObject& first, SceneObject& second) {
  const bool sameAsLast = (first.serial == lastPairFirst_ && second.serial == lastPairSecond_) ||
                          (first.serial == lastPairSecond_ && second.serial == lastPairFirst_);
  if (sameAsLast) {
    return;
  }
  first.onCollision(second.typeId);
  second.onCollision(first.typeId);
  lastPairFirst_ = first.serial;
  lastPairSecond_ = second.serial;
}

void CollisionDispatch::sweep(btCollisionWorld& world, SceneObject& mover) {
  if (!mover.inCollisionWorld() || mover.isSpent()) {
    return;
  }
  btCollisionObject& object = *mover.collisionObject;
  // The interpolation transform is Bullet's slot for an object's previous
  // pose; here it holds where the object was last tested.
  const btTransform from = object.getInterpolationWorldTransform();
  const btTransform to = object.getWorldTransform();
  object.setInterpolationWorldTransform(to);
  const auto* shape = dynamic_cast<const btConvexShape*>(object.getCollisionShape());
  if (!shape || from == to) {
    return;
  }
  CrossedObjects crossed(object, *object.getBroadphaseHandle());
  world.convexSweepTest(shape, from, to, crossed);
  std::stable_sort(crossed.crossings.begin(), crossed.crossings.end(),
                   [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
  for (const auto& crossing : crossed.crossings) {
    if (mover.isSpent()) {
      break;
    }
    if (!crossing.object->isSpent()) {
      report(mover, *crossing.object);
    }
  }
}

}  // namespace plinkastrovenor::scene
