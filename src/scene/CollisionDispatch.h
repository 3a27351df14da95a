// Collision filter table, the matrix-to-collision-transform rule and the
// per-frame dispatch of Bullet's contact manifolds to the scene objects.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

class btCollisionObject;
class btCollisionWorld;

namespace plinkastrovenor::game {
class GameState;
}

namespace plinkastrovenor::scene {

class SceneObject;

// Bullet's filter pair: a pair is considered only when the group of each
// object lies in the mask of the other.
struct CollisionFilter {
  int group;
  int mask;
};

// The filter of every kind of colliding object. Only six kinds of pair can
// meet: spaceship, laser beam or tongue with an asteroid or a pumpkin.
constexpr CollisionFilter kSpaceshipFilter{1, 6};
constexpr CollisionFilter kSpaceshipLightFilter{1, 0};  // never collides
constexpr CollisionFilter kAsteroidFilter{2, 25};
constexpr CollisionFilter kPumpkinFilter{4, 25};
constexpr CollisionFilter kLaserBeamFilter{8, 6};
constexpr CollisionFilter kTongueFilter{16, 6};

// Places a collision object by a column-major GLM matrix: the upper-left 3x3
// block becomes the basis (a scale stays in it and scales the shape), the
// translation column the origin. Marks the object as moved.
void setCollisionTransform(btCollisionObject& object, const glm::mat4& matrix);

class CollisionDispatch {
 public:
  // Outside the menu: runs Bullet's discrete detection on the world; then
  // sweeps each fast mover along the stretch it travelled since the last
  // detection and reports what it crossed, nearest first (a mover that a
  // hit uses up stops at that hit); then, for every contact manifold in the
  // dispatcher's order, tells both scene objects about each other (first
  // body, then second). A manifold counts as soon as Bullet created it, with
  // or without contact points. A pair that is the last one reported, or
  // that holds a spent object (also one spent earlier in the same call), is
  // passed over.
  void detectCollisions(btCollisionWorld& world, const game::GameState& gameState,
                        const std::vector<SceneObject*>& fastMovers);

 private:
  // Tells both objects about each other, unless they are the last pair.
  void report(SceneObject& first, SceneObject& second);
  // Reports what the mover crossed on its way from where it was last tested
  // to where it is now, and records the new place as tested.
  void sweep(btCollisionWorld& world, SceneObject& mover);

  // The last reported pair, by the objects' serials: an address could
  // belong to a new object once the remembered one is destroyed.
  uint64_t lastPairFirst_ = 0;
  uint64_t lastPairSecond_ = 0;
};

}  // namespace plinkastrovenor::scene
