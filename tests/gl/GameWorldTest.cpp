// Level population, the player group, rebuilds and the culling of passed
// objects, on a seeded level with the shipped models and real Bullet.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <string>
#include <vector>

#include "AppWorld.h"
#include "CaptureStdout.h"
#include "TestWorld.h"
#include "assets/Mesh.h"
#include "assets/Model.h"
#include "app/Window.h"
#include "game/Level.h"
#include "render/FrameView.h"

namespace app = plinkastrovenor::app;
namespace game = plinkastrovenor::game;
namespace core = plinkastrovenor::core;
namespace render = plinkastrovenor::render;
namespace scene = plinkastrovenor::scene;
using plinktest::appWorld;

namespace {

class GameWorldTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plinktest::TestWorld::resourcesAvailable()) << "no generated Resources/ in the run directory: the asset generator did not make them";
    plinktest::CaptureStream out;
    test_ = std::make_unique<plinktest::TestWorld>(5489u);
  }
  scene::GameWorld& world() { return *test_->world; }

  // Empties the collision world the way a level change does, then rebuilds.
  std::string rebuild(const game::Level& level) {
    btCollisionObjectArray& objects = test_->collisionWorld->getCollisionObjectArray();
    for (int i = objects.size() - 1; i >= 0; --i) {
      test_->collisionWorld->removeCollisionObject(objects[i]);
    }
    plinktest::CaptureStream out;
    world().rebuildWorld(test_->camera, level, appWorld().gameState->random);
    return out.text();
  }

  // A level of the given length whose grid holds only the listed cells.
  static game::Level levelWith(uint32_t length, const std::vector<std::tuple<int, int, int, char>>& cells) {
    game::Level level(1);
    level.length = length;
    level.grid.assign(length, std::vector<std::vector<char>>(3, std::vector<char>(3, 'v')));
    for (const auto& [slice, x, y, letter] : cells) {
      level.grid[slice][x][y] = letter;
    }
    return level;
  }

  std::unique_ptr<plinktest::TestWorld> test_;
};

}  // namespace

TEST_F(GameWorldTest, CellsBecomeObjectsAtTheirPlacesWithTheirModels) {
  const game::Level level = levelWith(4, {{0, 0, 0, 'a'}, {1, 1, 1, 'a'}, {2, 0, 0, 'a'}, {2, 0, 2, 'p'},
                                          {3, 2, 1, 's'}, {3, 1, 0, 'r'}});
  const std::string out = rebuild(level);
  EXPECT_EQ(out, "pumpkin coordinates: (2,-1,1)\n");
  ASSERT_EQ(world().asteroids.size(), 3u);
  ASSERT_EQ(world().pumpkins.size(), 1u);

  struct Expected {
    glm::vec3 position;
    size_t model;  // M, L, XL, XXL
  };
  const std::vector<Expected> expected = {{{-4, -4, 0}, 0}, {{0, 0, -4}, 3}, {{-4, -4, -8}, 2}};
  for (size_t i = 0; i < expected.size(); ++i) {
    const scene::Asteroid& asteroid = *world().asteroids[i];
    EXPECT_EQ(asteroid.getPosition(), expected[i].position) << i;
    const auto& modelMeshes = world().asteroidModels[expected[i].model]->meshes;
    ASSERT_EQ(asteroid.meshes.size(), modelMeshes.size());
    EXPECT_EQ(asteroid.meshes.front(), modelMeshes.front().get()) << i;
    const btVector3 origin = asteroid.collisionObject->getWorldTransform().getOrigin();
    EXPECT_EQ(glm::vec3(origin.x(), origin.y(), origin.z()), expected[i].position);
  }
  EXPECT_EQ(world().pumpkins[0]->getPosition(), glm::vec3(-4, 4, -8));

  // Front to back: the largest z first.
  const auto& children = world().levelRoot->children;
  ASSERT_EQ(children.size(), 4u);
  for (size_t i = 1; i < children.size(); ++i) {
    EXPECT_GE(children[i - 1]->getPosition().z, children[i]->getPosition().z);
  }
  EXPECT_EQ(children.front()->getPosition().z, 0.0f);
}

TEST_F(GameWorldTest, AnEmptyGridGivesAnEmptyLevel) {
  rebuild(levelWith(5, {}));
  EXPECT_TRUE(world().levelRoot->children.empty());
  EXPECT_TRUE(world().asteroids.empty());
  EXPECT_TRUE(world().pumpkins.empty());
  EXPECT_EQ(test_->collisionWorld->getNumCollisionObjects(), 3);  // tongue, ship, light
}

TEST_F(GameWorldTest, RebuildKeepsCameraAndProgramsAndRegistersOnlyTheNewLevel) {
  const auto* bloom = world().bloomProgram.get();
  const auto* wireframe = world().wireframeProgram.get();
  rebuild(*appWorld().currentLevel);

  EXPECT_EQ(world().bloomProgram.get(), bloom);
  EXPECT_EQ(world().wireframeProgram.get(), wireframe);
  EXPECT_EQ(world().camera, test_->camera);
  const auto& group = world().playerRoot->children;
  ASSERT_EQ(group.size(), 2u);
  EXPECT_EQ(group[0], world().spaceship.get());
  EXPECT_EQ(group[1], test_->camera);
  ASSERT_EQ(world().spaceship->children.size(), 1u);
  EXPECT_EQ(world().spaceship->children[0], world().tongue.get());
  EXPECT_EQ(world().playerRoot->getPosition(), glm::vec3(0, 0, 3));

  const int expectedObjects = 3 + static_cast<int>(world().asteroids.size() + world().pumpkins.size());
  EXPECT_EQ(test_->collisionWorld->getNumCollisionObjects(), expectedObjects);
  for (int i = 0; i < test_->collisionWorld->getNumCollisionObjects(); ++i) {
    const auto* owner =
        static_cast<const scene::SceneObject*>(test_->collisionWorld->getCollisionObjectArray()[i]->getUserPointer());
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->collisionObject.get(), test_->collisionWorld->getCollisionObjectArray()[i]);
  }
}

// What each object of a rebuilt level brings into the collision world: its
// filter, its shape and where it starts. A wrong group or mask lets pairs
// meet that never should (or hides ones that should), silently.
TEST_F(GameWorldTest, RebuildRegistersEachObjectWithItsFilterShapeAndPlace) {
  rebuild(levelWith(3, {{1, 0, 2, 'a'}, {2, 2, 0, 'p'}}));
  struct Expected {
    const char* name;
    const scene::SceneObject* object;
    int group;
    int mask;
    int shapeType;
    btVector3 size;  // sphere: (radius, 0, 0); box: half extents without margin
    btVector3 origin;
  };
  const std::vector<Expected> expected = {
      {"tongue", world().tongue.get(), 16, 6, BOX_SHAPE_PROXYTYPE, {8, 8, 8}, {0, 0, 3}},
      {"spaceship", world().spaceship.get(), 1, 6, CONVEX_HULL_SHAPE_PROXYTYPE, {}, {0, 0, 3}},
      {"light", world().spaceshipLight.get(), 1, 0, BOX_SHAPE_PROXYTYPE, {0.1f, 0.1f, 0.3f}, {0, 0, 3}},
      {"asteroid", world().asteroids.at(0).get(), 2, 25, SPHERE_SHAPE_PROXYTYPE, {0.45f, 0, 0}, {-4, 4, -4}},
      {"pumpkin", world().pumpkins.at(0).get(), 4, 25, SPHERE_SHAPE_PROXYTYPE, {0.9f, 0, 0}, {4, -4, -8}},
  };
  ASSERT_EQ(test_->collisionWorld->getNumCollisionObjects(), static_cast<int>(expected.size()));
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(e.object->inCollisionWorld());
    const btCollisionObject& object = *e.object->collisionObject;
    EXPECT_EQ(object.getUserPointer(), e.object);
    EXPECT_EQ(object.getBroadphaseHandle()->m_collisionFilterGroup, e.group);
    EXPECT_EQ(object.getBroadphaseHandle()->m_collisionFilterMask, e.mask);
    EXPECT_EQ(object.getWorldTransform().getOrigin(), e.origin);
    EXPECT_EQ(object.getWorldTransform().getBasis(), btMatrix3x3::getIdentity());
    const btCollisionShape* shape = object.getCollisionShape();
    EXPECT_EQ(shape, e.object->collisionShape.get());
    ASSERT_EQ(shape->getShapeType(), e.shapeType);
    if (e.shapeType == SPHERE_SHAPE_PROXYTYPE) {
      EXPECT_FLOAT_EQ(static_cast<const btSphereShape*>(shape)->getRadius(), e.size.x());
    } else if (e.shapeType == BOX_SHAPE_PROXYTYPE) {
      const btVector3 halfExtents = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithoutMargin() +
                                    btVector3(shape->getMargin(), shape->getMargin(), shape->getMargin());
      EXPECT_NEAR(halfExtents.x(), e.size.x(), 1e-6f);
      EXPECT_NEAR(halfExtents.y(), e.size.y(), 1e-6f);
      EXPECT_NEAR(halfExtents.z(), e.size.z(), 1e-6f);
    }
  }
  // The hull holds every vertex of every spaceship mesh, in stored order.
  const auto* hull = static_cast<const btConvexHullShape*>(world().spaceship->collisionShape.get());
  std::vector<glm::vec3> vertices;
  for (const auto* mesh : world().spaceship->meshes) {
    vertices.insert(vertices.end(), mesh->positions.begin(), mesh->positions.end());
  }
  ASSERT_EQ(hull->getNumPoints(), static_cast<int>(vertices.size()));
  ASSERT_FALSE(vertices.empty());
  for (size_t i : {size_t{0}, vertices.size() / 2, vertices.size() - 1}) {
    const btVector3& point = hull->getUnscaledPoints()[i];
    EXPECT_EQ(glm::vec3(point.x(), point.y(), point.z()), vertices[i]) << i;
  }
}

// The tongue hangs under the ship's nose: moved down and forward, squeezed,
// and turned a quarter about z and then a quarter about y.
TEST_F(GameWorldTest, TongueIsMountedUnderTheShipsNose) {
  // translate (0, -0.27, -1.6) x scale (0.2, 0.3, 0.2) x rotate(90 degrees,
  // z) x rotate(90 degrees, y), multiplied out by hand: each column is where
  // the tongue's own axis lands below the ship.
  const glm::mat4 expected(glm::vec4(0.0f, 0.0f, -0.2f, 0.0f),  // x -> -z (backwards), 0.2
                           glm::vec4(-0.2f, 0.0f, 0.0f, 0.0f),  // y -> -x, 0.2
                           glm::vec4(0.0f, 0.3f, 0.0f, 0.0f),   // z -> +y, 0.3
                           glm::vec4(0.0f, -0.27f, -1.6f, 1.0f));
  const glm::mat4& mount = world().tongue->transform;
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      EXPECT_NEAR(mount[column][row], expected[column][row], 1e-6f) << column << "," << row;
    }
  }
  ASSERT_EQ(world().spaceship->children.size(), 1u);
  EXPECT_EQ(world().spaceship->children[0], world().tongue.get());
}

TEST_F(GameWorldTest, PassedObjectsLeaveTheTreeAndCollisionDetection) {
  // Objects on the flight axis (y 0) at z -4, -12, -20 and low ones (y -4)
  // at z -8, -16, -32, sorted front to back.
  rebuild(levelWith(10, {{1, 1, 1, 'a'}, {3, 1, 1, 'a'}, {5, 1, 1, 'a'},
                         {2, 1, 0, 'a'}, {4, 1, 0, 'a'}, {8, 1, 0, 'a'}}));
  struct Case {
    float playerZ;
    std::vector<float> remainingZ;  // of the objects still under the level root, front to back
    int registered;                 // collision objects left in the world
  };
  // Objects at the player's height go 4 units behind the player, low ones
  // 15 units behind; the first object at height not yet passed ends the scan.
  const std::vector<Case> cases = {
      {3.0f, {-4, -8, -12, -16, -20, -32}, 9},
      {-8.5f, {-8, -12, -16, -20, -32}, 8},
      {-24.5f, {-16, -32}, 5},
      {-31.5f, {-32}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerZ);
    world().playerRoot->modelMatrix[3][2] = c.playerZ;
    world().removePassedObjects();
    std::vector<float> remaining;
    for (const scene::SceneObject* child : world().levelRoot->children) {
      remaining.push_back(child->getPosition().z);
    }
    EXPECT_EQ(remaining, c.remainingZ);
    EXPECT_EQ(test_->collisionWorld->getNumCollisionObjects(), c.registered);
  }
  // Culled objects stay owned by the world until the next level.
  EXPECT_EQ(world().asteroids.size(), 6u);
}

TEST_F(GameWorldTest, LevelObjectsBeyondTheDepthRangeAreNotDrawn) {
  // Primitives are counted before clipping, so an object that would only be
  // clipped away still adds to the count if it is drawn at all.
  auto primitivesDrawn = [this](const game::Level& level) {
    rebuild(level);
    const render::FrameView frame = render::buildFrameView(world().playerRoot->modelMatrix,
                                                           test_->camera->localView, appWorld().window.width,
                                                           appWorld().window.height);
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    world().render(frame, core::RenderSettings{}, 0.0f);
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint primitives = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
    glDeleteQueries(1, &query);
    return primitives;
  };
  // Slice s lies 4 s units ahead of the level's start; the far plane is 100
  // units from the camera.
  const GLuint nearOnly = primitivesDrawn(levelWith(60, {{5, 1, 1, 'a'}}));
  const GLuint withFar = primitivesDrawn(levelWith(60, {{5, 1, 1, 'a'}, {55, 1, 1, 'a'}}));
  const GLuint withinRange = primitivesDrawn(levelWith(60, {{5, 1, 1, 'a'}, {15, 1, 1, 'a'}}));
  EXPECT_GT(nearOnly, 0u);
  EXPECT_EQ(withFar, nearOnly);
  EXPECT_GT(withinRange, nearOnly);
}
