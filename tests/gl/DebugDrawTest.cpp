// The collision-shape view: Bullet's wireframe of a box reaches the
// wireframe program at the object's transform, the forms the game leaves
// out draw nothing, Bullet's warnings are printed, and the drawer's memory
// stays the same frame after frame.
#include <GL/glew.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "CaptureStdout.h"
#include "GlTestFiles.h"
#include "render/DebugDraw.h"
#include "render/ShaderPrograms.h"

namespace {

namespace render = plinkastrovenor::render;

constexpr int kSize = 64;
// The wireframe program's line colour, clamped into an 8-bit target.
constexpr uint32_t kLine = 0x40FF73FF;
constexpr uint32_t kClear = 0x000000FF;

// A collision world as start-up builds it, with the drawer registered, and
// the wireframe program looking down -z with one unit per pixel.
class DebugDrawTest : public testing::Test {
 protected:
  void SetUp() override {
    drawer_.setDebugMode(btIDebugDraw::DBG_DrawWireframe);
    world_.setDebugDrawer(&drawer_);
    wireframe_->use();
    wireframe_->set(render::kViewProject, glm::ortho(-kSize / 2.0f, kSize / 2.0f, -kSize / 2.0f, kSize / 2.0f,
                                   -50.0f, 50.0f));
    wireframe_->set(render::kModel, glm::mat4(1.0f));
    target_.clear(0.0f, 0.0f, 0.0f);
  }
  void TearDown() override {
    removeAll();
    glUseProgram(0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }

  void removeAll() {
    for (const auto& object : objects_) {
      world_.removeCollisionObject(object.get());
    }
    objects_.clear();
    shapes_.clear();
  }
  void addBox(const btVector3& halfExtents, const btVector3& origin) {
    shapes_.push_back(std::make_unique<btBoxShape>(halfExtents));
    objects_.push_back(std::make_unique<btCollisionObject>());
    objects_.back()->setCollisionShape(shapes_.back().get());
    objects_.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), origin));
    world_.addCollisionObject(objects_.back().get());
  }

  // The world outlives the objects registered in it.
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
  render::DebugDraw drawer_;
  std::vector<std::unique_ptr<btBoxShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::unique_ptr<render::ShaderProgram> wireframe_ = render::createWireframeProgram();
  plinktest::TestFramebuffer target_{kSize, kSize};
};

TEST_F(DebugDrawTest, BoxShapeIsDrawnAsLinesAtItsWorldTransform) {
  const struct {
    float x;
    int leftColumn;
    int rightColumn;
  } cases[] = {{0.0f, 21, 42}, {5.0f, 26, 47}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    removeAll();
    target_.clear(0.0f, 0.0f, 0.0f);
    // Edges on pixel centres: x = +-10.5 around the box's origin.
    addBox(btVector3(10.5f, 10.5f, 10.5f), btVector3(c.x, 0.0f, 0.0f));
    world_.debugDrawWorld();
    drawer_.flushLines();

    const int row = kSize / 2;
    EXPECT_EQ(target_.pixel(c.leftColumn, row), kLine);
    EXPECT_EQ(target_.pixel(c.rightColumn, row), kLine);
    EXPECT_EQ(target_.pixel((c.leftColumn + c.rightColumn) / 2, row), kClear) << "no faces";
    EXPECT_EQ(target_.pixel(c.rightColumn + 4, row), kClear);
  }
}

TEST_F(DebugDrawTest, FormsTheCollisionViewLeavesOutDrawNothing) {
  btIDebugDraw& drawer = drawer_;
  const btVector3 red(1, 0, 0);
  drawer.drawSphere(btVector3(0, 0, 0), 10.0f, red);
  drawer.drawBox(btVector3(-10, -10, -10), btVector3(10, 10, 10), red);
  drawer.drawContactPoint(btVector3(0, 0, 0), btVector3(1, 0, 0), 10.0f, 1, red);
  drawer.draw3dText(btVector3(0, 0, 0), "hello");
  drawer.drawLine(btVector3(3, 3, 0), btVector3(3, 3, 0), red);  // degenerate: no error
  drawer.flushLines();

  for (int y = 0; y < kSize; y += 2) {
    for (int x = 0; x < kSize; x += 2) {
      ASSERT_EQ(target_.pixel(x, y), kClear) << x << "," << y;
    }
  }
  // The transform forms still reach drawLine.
  drawer.drawBox(btVector3(-10.5f, -10.5f, -10.5f), btVector3(10.5f, 10.5f, 10.5f),
                 btTransform::getIdentity(), red);
  drawer.flushLines();
  EXPECT_EQ(target_.pixel(21, kSize / 2), kLine);
}

TEST_F(DebugDrawTest, SixHundredFramesLeaveItsBuffersAtTheirSizeAfterTheFirstFrames) {
  // More segments a frame than one batch holds (twelve edges a box), as in
  // a dense level: the batch is drawn when full and again at the flush.
  constexpr int kBoxes = 1000;
  static_assert(kBoxes * 12 > render::DebugDraw::kBatchSegments, "more than one batch a frame");
  for (int k = 0; k < kBoxes; ++k) {
    addBox(btVector3(0.5f, 0.5f, 0.5f), btVector3(static_cast<float>(k % 40 - 20), 0.0f, -static_cast<float>(k / 40)));
  }
  addBox(btVector3(10.5f, 10.5f, 10.5f), btVector3(0.0f, 0.0f, 0.0f));
  auto frame = [this] {
    world_.debugDrawWorld();
    drawer_.flushLines();
    glFinish();
  };
  constexpr int kFirstFrames = 3;
  for (int k = 0; k < kFirstFrames; ++k) {
    frame();
  }
  const size_t batchBytes = drawer_.batchBytes();
  const size_t bufferBytes = drawer_.bufferBytes();
  EXPECT_GT(batchBytes, 0u);
  EXPECT_GT(bufferBytes, 0u);
  for (int k = kFirstFrames; k < 600; ++k) {
    frame();
    ASSERT_EQ(drawer_.batchBytes(), batchBytes) << "frame " << k;
    ASSERT_EQ(drawer_.bufferBytes(), bufferBytes) << "frame " << k;
  }
  // The last batch was drawn too: the big box's edges, clear of the rows
  // of small boxes.
  EXPECT_EQ(target_.pixel(21, kSize / 2 + 8), kLine);
  EXPECT_EQ(target_.pixel(42, kSize / 2 + 8), kLine);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(DebugDrawTest, KeepsItsDebugModeAndPrintsWarnings) {
  EXPECT_EQ(render::DebugDraw().getDebugMode(), 0);
  EXPECT_EQ(drawer_.getDebugMode(), btIDebugDraw::DBG_DrawWireframe);

  plinktest::CaptureStream out;
  static_cast<btIDebugDraw&>(drawer_).reportErrorWarning("Overflow in AABB, object removed");
  EXPECT_EQ(out.text(), "debug warning: Overflow in AABB, object removed\n");
}

}  // namespace
