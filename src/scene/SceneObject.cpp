// Scene-tree walks and the collision presence of a scene object.
#include "scene/SceneObject.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <utility>

#include "assets/Mesh.h"
#include "game/GameEvents.h"
#include "render/ShaderProgram.h"

namespace plinkastrovenor::scene {

namespace {

// The one counter at namespace scope besides the run's world: it hands out
// identities, as the allocator hands out addresses. Nothing of the game
// depends on its values beyond their being unique, so no owner needs to
// reset or pass it (a world of its own for every object maker would buy
// nothing).
uint64_t nextSerial = 1;

// The name a partner goes by in collision reports.
const char* reportName(int32_t typeId) {
  switch (typeId) {
    case kSpaceshipType:
      return "Spaceship";
    case kTongueType:
      return "Tongue";
    case kPumpkinType:
      return "Pumpkin";
    case kAsteroidType:
      return "Asteroid";
    case kLaserBeamType:
      return "Laser";
    default:
      return "";
  }
}

}  // namespace

SceneObject::SceneObject(const glm::mat4& initialMatrix, int32_t initialTypeId,
                         game::GameEvents* eventsIn, const render::ShaderProgram* wireframe)
    : modelMatrix(initialMatrix),
      typeId(initialTypeId),
      wireframeProgram(wireframe),
      events(eventsIn),
      serial(nextSerial++) {}

SceneObject::~SceneObject() {
  removeFromCollisionWorld();
}

void SceneObject::update(float dt) {
  for (SceneObject* child : children) {
    child->update(dt);
  }
}

void SceneObject::draw(const render::FrameView& frame, const core::RenderSettings& settings,
                       const glm::mat4& parent) const {
  // NOTE: a plain node never draws its meshes; only the concrete objects do.
  const glm::mat4 world = parent * modelMatrix;
  for (SceneObject* child : children) {
    child->draw(frame, settings, world);
  }
}

void SceneObject::setMeshes(std::vector<assets::Mesh*> newMeshes) {
  meshes = std::move(newMeshes);
}

glm::vec3 SceneObject::getPosition() const {
  return glm::vec3(modelMatrix[3]);
}

void SceneObject::onCollision(int32_t /*partnerTypeId*/) {}

bool SceneObject::isSpent() const { return false; }

void SceneObject::attachCollision(std::unique_ptr<btCollisionShape> shape,
                                  const glm::mat4& placement, btCollisionWorld& world,
                                  CollisionFilter filter) {
  removeFromCollisionWorld();
  collisionObject.reset();
  collisionShape = std::move(shape);
  collisionObject = std::make_unique<btCollisionObject>();
  collisionObject->setCollisionShape(collisionShape.get());
  setCollisionTransform(*collisionObject, placement);
  // Where the collision step last tested the object: a sweep starts here.
  collisionObject->setInterpolationWorldTransform(collisionObject->getWorldTransform());
  collisionObject->setUserPointer(this);
  world.addCollisionObject(collisionObject.get(), filter.group, filter.mask);
  collisionWorld_ = &world;
}

void SceneObject::removeFromCollisionWorld() {
  if (inCollisionWorld()) {
    collisionWorld_->removeCollisionObject(collisionObject.get());
  }
  collisionWorld_ = nullptr;
}

bool SceneObject::inCollisionWorld() const {
  // Bullet drops the broadphase handle whenever the object leaves the world,
  // whoever removes it and also when the world itself is destroyed, so the
  // handle is the one record that cannot go stale.
  return collisionWorld_ != nullptr && collisionObject != nullptr &&
         collisionObject->getBroadphaseHandle() != nullptr;
}

const render::ShaderProgram& SceneObject::useProgramFor(const render::ShaderProgram& litProgram,
                                                       const glm::mat4& model,
                                                       const core::RenderSettings& settings) const {
  const render::ShaderProgram& program = settings.wireframe() ? *wireframeProgram : litProgram;
  program.use();
  program.set(render::kModel, model);
  return program;
}

void SceneObject::drawMeshes(const render::ShaderProgram& program, const core::RenderSettings& settings) const {
  for (const assets::Mesh* mesh : meshes) {
    mesh->draw(program.attributes(), settings);
  }
}

bool SceneObject::reportCollision(const char* self, int32_t partnerTypeId,
                                  std::initializer_list<int32_t> expected) {
  const bool known = std::find(expected.begin(), expected.end(), partnerTypeId) != expected.end();
  std::ostringstream line;
  if (known) {
    line << "Collision (" << self << "," << reportName(partnerTypeId) << ")";
  } else {
    line << self << " collided with something else than ";
    const char* separator = "";
    for (const int32_t kind : expected) {
      line << separator << reportName(kind);
      separator = "/";
    }
    line << partnerTypeId;
  }
  if (events != nullptr) {
    events->report(line.str());
  } else {
    std::cout << line.str() << std::endl;
  }
  return known;
}

void SceneObject::emit(game::GameEvent event) {
  if (events != nullptr) {
    events->add(event);
  }
}

void SceneObject::drawPlayerShipMeshes(const render::ShaderProgram& program,
                                       const core::RenderSettings& settings) const {
  const bool wireframe = settings.wireframe();
  if (wireframe) {
    program.set(render::kPlayerShip, 1);
  }
  drawMeshes(program, settings);
  if (wireframe) {
    program.set(render::kPlayerShip, 0);
  }
}

}  // namespace plinkastrovenor::scene
