// Scene-tree walks of the base node and the ownership of its collision parts.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scene/CollisionDispatch.h"
#include "scene/SceneObject.h"

namespace scene = plinkastrovenor::scene;
namespace assets = plinkastrovenor::assets;
namespace core = plinkastrovenor::core;
namespace render = plinkastrovenor::render;

namespace {

// One visit of a traced node: which walk, which node, what it was handed.
struct Visit {
  // Holds "update " or "draw " followed by the node's name, so one list can show the order of both
  // walks.
  std::string what;
  float dt = 0.0f;
  // The two pointers are kept to compare addresses, not to read through. They stay meaningful only
  // while the caller's frame and settings live, and a test that draws with temporaries must not
  // use them afterwards.
  const render::FrameView* frame = nullptr;
  const core::RenderSettings* settings = nullptr;
  // A copy, because the matrix handed to draw may be a temporary of the parent's walk.
  glm::mat4 parent{};
};

// A node that notes every visit and then walks on like the base node.
class TracedNode : public scene::SceneObject {
 public:
  // The node keeps a reference to the visit list, so the list must be declared before the nodes
  // and outlive them.
  TracedNode(std::string name, const glm::mat4& matrix, std::vector<Visit>& visits)
      : SceneObject(matrix, scene::kPlainNodeType, nullptr, nullptr),
        name_(std::move(name)),
        visits_(visits) {}

  // Notes the frame time, then updates the children.
  void update(float dt) override {
    // The visit is noted before the base class walks on, which puts a node ahead of its children
    // in the list. Noting it afterwards would turn the expected order around.
    visits_.push_back({"update " + name_, dt, nullptr, nullptr, {}});
    SceneObject::update(dt);
  }
  // Notes what it was handed, then draws the children.
  void draw(const render::FrameView& frame, const core::RenderSettings& settings,
            const glm::mat4& parent) const override {
    // draw is const, yet it may append here because the list is reached through a reference and is
    // not part of the node itself. The frame and settings are noted by address, so a copy made
    // along the way would show up.
    visits_.push_back({"draw " + name_, 0.0f, &frame, &settings, parent});
    SceneObject::draw(frame, settings, parent);
  }

 private:
  std::string name_;
  // Shared by the traced nodes of a test, so their visits fall into one common sequence.
  std::vector<Visit>& visits_;
};

// Reduces the visits to their labels, so a test can compare the whole order of a walk in one go.
std::vector<std::string> namesOf(const std::vector<Visit>& visits) {
  std::vector<std::string> names;
  for (const Visit& visit : visits) {
    names.push_back(visit.what);
  }
  return names;
}

// Mesh pointers that must never be followed: the unit tests have no GL
// context, so drawing a mesh would crash.
std::vector<assets::Mesh*> untouchableMeshes() {
  // Static storage gives two distinct addresses that stay the same from call to call. The leaf
  // test relies on this when it compares the node's meshes with the result of a second call.
  static unsigned char storage[2];
  return {reinterpret_cast<assets::Mesh*>(&storage[0]), reinterpret_cast<assets::Mesh*>(&storage[1])};
}

const glm::mat4 kIdentity(1.0f);

// Fills in just the three matrices and leaves the rest of the frame at its defaults. The
// projection stands left of the view because glm multiplies column vectors from the left, so the
// view is applied first.
render::FrameView aFrame() {
  render::FrameView frame;
  frame.projection = glm::perspective(0.8f, 1.25f, 0.1f, 100.0f);
  frame.view = glm::lookAt(glm::vec3(0, 3.5f, 12), glm::vec3(0, 0, -2), glm::vec3(0, 1, 0));
  frame.viewProject = frame.projection * frame.view;
  return frame;
}

}  // namespace

// Drawing must pass over the mesh pointers, since following one would touch a single byte of
// storage as if it were a mesh. The parent matrix moves by 4 along x, and the node's own matrix
// and position must not pick that up.
TEST(SceneObjectTree, LeafWithMeshesNeitherChangesNorDraws) {
  const glm::mat4 matrix = glm::translate(kIdentity, glm::vec3(1, 2, 3));
  scene::SceneObject node(matrix, scene::kPlainNodeType, nullptr, nullptr);
  node.setMeshes(untouchableMeshes());
  node.update(0.5f);
  node.draw(aFrame(), core::RenderSettings{}, glm::translate(kIdentity, glm::vec3(4, 0, 0)));
  EXPECT_EQ(node.modelMatrix, matrix);
  EXPECT_EQ(node.meshes, untouchableMeshes());
  EXPECT_TRUE(node.children.empty());
  // The position is the translation the node was built with, (1, 2, 3), without the parent's
  // offset that was handed to draw.
  EXPECT_EQ(node.getPosition(), glm::vec3(1, 2, 3));
}

// The root is a plain SceneObject and leaves no visit itself, so the list begins with its first
// child. The inner node must come before the second child, which tells a depth-first walk from one
// that goes level by level.
TEST(SceneObjectTree, ChildrenAreWalkedInListOrderDepthFirst) {
  std::vector<Visit> visits;
  scene::SceneObject root(kIdentity, scene::kPlainNodeType, nullptr, nullptr);
  TracedNode first("first", kIdentity, visits);
  TracedNode inner("inner", kIdentity, visits);
  TracedNode second("second", kIdentity, visits);
  // The child lists hold plain pointers to nodes on the stack, so the nodes must stay alive until
  // both walks are done.
  first.children = {&inner};
  root.children = {&first, &second};

  root.update(0.25f);
  root.draw(aFrame(), core::RenderSettings{}, kIdentity);
  EXPECT_EQ(namesOf(visits),
            (std::vector<std::string>{"update first", "update inner", "update second", "draw first",
                                      "draw inner", "draw second"}));
  // The first three visits are the updates. The draws after them carry a frame time of zero and
  // are left out.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(visits[i].dt, 0.25f);
  }
}

// The three matrices are a shift, a turn and another shift, so a product taken in the wrong order
// gives a different result and fails.
TEST(SceneObjectTree, DrawHandsEachChildItsParentsWorldMatrixAndTheFrameUnchanged) {
  std::vector<Visit> visits;
  const glm::mat4 rootMatrix = glm::translate(kIdentity, glm::vec3(0, 0, -7));
  const glm::mat4 middleMatrix = glm::rotate(kIdentity, 0.5f, glm::vec3(0, 1, 0));
  const glm::mat4 outside = glm::translate(kIdentity, glm::vec3(2, -1, 0));
  scene::SceneObject root(rootMatrix, scene::kPlainNodeType, nullptr, nullptr);
  TracedNode middle("middle", middleMatrix, visits);
  TracedNode leaf("leaf", glm::scale(kIdentity, glm::vec3(3)), visits);
  middle.children = {&leaf};
  root.children = {&middle};
  root.setMeshes(untouchableMeshes());  // a plain node never draws its own meshes

  const render::FrameView frame = aFrame();
  const core::RenderSettings settings{};
  root.draw(frame, settings, outside);
  ASSERT_EQ(namesOf(visits), (std::vector<std::string>{"draw middle", "draw leaf"}));
  // A node receives the world matrix of its parent, without its own matrix in it. The middle node
  // gets outside * root, and the leaf gets that product times the middle matrix. The comparison is
  // exact, so the multiplications must also be grouped from the left, as a walk from the root down
  // does.
  EXPECT_EQ(visits[0].parent, outside * rootMatrix);
  EXPECT_EQ(visits[1].parent, outside * rootMatrix * middleMatrix);
  for (const Visit& visit : visits) {
    // Comparing addresses shows that the very same frame and settings reach the whole tree, not
    // equal copies.
    EXPECT_EQ(visit.frame, &frame);
    EXPECT_EQ(visit.settings, &settings);
  }
}

TEST(SceneObjectTree, PlainNodeIgnoresEveryPartner) {
  const glm::mat4 matrix = glm::translate(kIdentity, glm::vec3(0, 0, 3));
  scene::SceneObject node(matrix, scene::kPlainNodeType, nullptr, nullptr);
  // The partners run over small numbers, a negative one and both ends of the 32-bit range, so a
  // plain node may not depend on the partner being a known type.
  for (int32_t partner : {INT32_MIN, -1, 0, 1, 2, 3, 4, 5, 6, 7, INT32_MAX}) {
    node.onCollision(partner);
  }
  EXPECT_EQ(node.modelMatrix, matrix);
  EXPECT_EQ(node.typeId, scene::kPlainNodeType);
  EXPECT_EQ(node.getPosition(), glm::vec3(0, 0, 3));
}

namespace {

// A collision world of its own; declared parts first so they outlive it.
struct BulletWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  // Held by pointer so that a test can destroy the world early with reset, while the dispatcher,
  // the broadphase and the configuration it was built on live on.
  std::unique_ptr<btCollisionWorld> world =
      std::make_unique<btCollisionWorld>(&dispatcher, &broadphase, &configuration);
};

// The node's own matrix stays the identity, and the place goes only into the collision transform.
// The returned node is registered in the given world and owned by the caller.
std::unique_ptr<scene::SceneObject> collidingNode(btCollisionWorld& world, const glm::vec3& at) {
  auto node = std::make_unique<scene::SceneObject>(kIdentity, scene::kAsteroidType, nullptr, nullptr);
  node->attachCollision(std::make_unique<btSphereShape>(0.45f), glm::translate(kIdentity, at), world,
                        scene::kAsteroidFilter);
  return node;
}

}  // namespace

TEST(SceneObjectCollision, AttachRegistersAnOwnedObjectPointingBackAtTheNode) {
  BulletWorld bullet;
  auto node = collidingNode(*bullet.world, glm::vec3(1, 2, 3));
  ASSERT_NE(node->collisionObject, nullptr);
  EXPECT_TRUE(node->inCollisionWorld());
  // The world is new and holds nothing else, so the object just attached must be at index 0.
  EXPECT_EQ(bullet.world->getCollisionObjectArray()[0], node->collisionObject.get());
  // The user pointer is the way back from a Bullet object to its scene node. It is a raw address,
  // so the node must stay where it is while its object is registered.
  EXPECT_EQ(node->collisionObject->getUserPointer(), node.get());
  EXPECT_EQ(node->collisionObject->getCollisionShape(), node->collisionShape.get());
  EXPECT_EQ(node->collisionObject->getWorldTransform().getOrigin(), btVector3(1, 2, 3));
  EXPECT_EQ(node->collisionObject->getWorldTransform().getBasis(), btMatrix3x3::getIdentity());
  // Bullet stores the filter group and mask in the broadphase proxy, which exists once the object
  // has been added to a world. Reading them there shows that they arrived with the registration.
  const btBroadphaseProxy* proxy = node->collisionObject->getBroadphaseHandle();
  EXPECT_EQ(proxy->m_collisionFilterGroup, scene::kAsteroidFilter.group);
  EXPECT_EQ(proxy->m_collisionFilterMask, scene::kAsteroidFilter.mask);
}

// Every way a colliding node and its world part: the node goes with its
// collision parts, the world keeps only what is still alive, and detection
// keeps working on what remains.
TEST(SceneObjectCollision, NodeAndWorldPartSafelyInAnyOrder) {
  // Tells what the world should hold after the parting: the neighbour alone, nothing, or no world
  // to ask.
  enum class WorldAfter { kNeighbourOnly, kEmpty, kDestroyed };
  struct Case {
    const char* name;
    // Takes the owning pointer by reference, so that the step itself can destroy the node at the
    // moment the case needs.
    std::function<void(BulletWorld&, std::unique_ptr<scene::SceneObject>&)> part;
    WorldAfter after;
  };
  const Case cases[] = {
      {"node destroyed while registered",
       [](BulletWorld&, std::unique_ptr<scene::SceneObject>& node) { node.reset(); },
       WorldAfter::kNeighbourOnly},
      {"node taken out (culled), then destroyed",
       [](BulletWorld&, std::unique_ptr<scene::SceneObject>& node) {
         // The later destruction must cope with an object that has already been taken out and may
         // not try to remove it again.
         node->removeFromCollisionWorld();
         EXPECT_FALSE(node->inCollisionWorld());
         node.reset();
       },
       WorldAfter::kNeighbourOnly},
      {"world emptied from the last object to the first, then node destroyed",
       [](BulletWorld& bullet, std::unique_ptr<scene::SceneObject>& node) {
         btCollisionObjectArray& objects = bullet.world->getCollisionObjectArray();
         // Removal shrinks the array and can move entries, so going from the end keeps the indices
         // still to come valid. This also removes the neighbour.
         for (int i = objects.size() - 1; i >= 0; --i) {
           bullet.world->removeCollisionObject(objects[i]);
         }
         EXPECT_FALSE(node->inCollisionWorld());
         node.reset();
       },
       WorldAfter::kEmpty},
      {"world destroyed, then node destroyed",
       [](BulletWorld& bullet, std::unique_ptr<scene::SceneObject>& node) {
         // Both nodes still own their collision objects here. They must notice that the world is
         // gone, because destroying them may not reach back into it.
         bullet.world.reset();
         EXPECT_FALSE(node->inCollisionWorld());
         node.reset();
       },
       WorldAfter::kDestroyed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BulletWorld bullet;
    auto node = collidingNode(*bullet.world, glm::vec3(0, 0, 0));
    // Both spheres sit at the origin. Detection runs once before the parting, so that whatever the
    // world keeps from a pass is already there when the node goes.
    auto neighbour = collidingNode(*bullet.world, glm::vec3(0, 0, 0));
    bullet.world->performDiscreteCollisionDetection();
    c.part(bullet, node);
    // After the world was destroyed its pointer is null, so there is nothing to run or to list.
    if (c.after != WorldAfter::kDestroyed) {
      // This second pass would run into anything the world still held of the departed node.
      bullet.world->performDiscreteCollisionDetection();
      std::vector<btCollisionObject*> expected;
      if (c.after == WorldAfter::kNeighbourOnly) {
        expected.push_back(neighbour->collisionObject.get());
      }
      std::vector<btCollisionObject*> held;
      for (int i = 0; i < bullet.world->getNumCollisionObjects(); ++i) {
        held.push_back(bullet.world->getCollisionObjectArray()[i]);
      }
      // Compares the exact list of objects, so both a leftover node and a lost neighbour fail the
      // case.
      EXPECT_EQ(held, expected);
    }
    // The neighbour goes while the rest of the Bullet parts still live. In the last two cases it
    // is by then out of any world, so its destruction is tested in that state too.
    neighbour.reset();
  }
}
