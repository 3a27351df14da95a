// The controls' actions carried out on the player group's scene objects.
#include "scene/PlayerGroup.h"

#include "scene/CollisionDispatch.h"
#include "scene/GameWorld.h"

namespace plinkastrovenor::scene {

namespace {

void placeCollision(SceneObject& object, const glm::mat4& matrix) {
  if (object.collisionObject) {
    setCollisionTransform(*object.collisionObject, matrix);
  }
}

}  // namespace

PlayerGroup::PlayerGroup(GameWorld& world) : world_(world) {}

// Hands out the root's own matrix, so a write through the reference moves the whole group.
glm::mat4& PlayerGroup::rootMatrix() { return world_.playerRoot->modelMatrix; }

glm::vec3 PlayerGroup::spaceshipPosition() const { return world_.spaceship->getPosition(); }

// Changes the transforms only; the collision objects stay where they were until
// placeCollisionObjects runs.
void PlayerGroup::pose(const glm::mat4& spaceshipTransform, const glm::mat4& lightTransform) {
  world_.spaceship->transform = spaceshipTransform;
  world_.spaceshipLight->transform = lightTransform;
}

void PlayerGroup::placeCollisionObjects() {
  const glm::mat4 shipWorld = world_.playerRoot->modelMatrix * world_.spaceship->transform;
  placeCollision(*world_.spaceship, shipWorld);
  // The light box takes the ship's matrix, not its own transform, so both collision objects
  // coincide.
  placeCollision(*world_.spaceshipLight, shipWorld);
  // The tongue's transform is relative to the ship, hence the product with shipWorld.
  placeCollision(*world_.tongue, shipWorld * world_.tongue->transform);
}

void PlayerGroup::fireLaser() {
  world_.spaceship->fireLaser(world_.playerRoot->modelMatrix, *world_.collisionWorld);
}

// Does not check for a shot under way: another call restarts it from the given animationTime.
void PlayerGroup::shootTongue(float animationTime) {
  Tongue& tongue = *world_.tongue;
  tongue.shooting = true;
  tongue.swingingBack = false;
  tongue.animationTime = animationTime;
}

}  // namespace plinkastrovenor::scene
