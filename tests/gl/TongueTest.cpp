// The generated tongue drawn with the tongue program: it shows up in a small
// framebuffer with its bone uniforms set, and during a shot the tip collision
// transform it sets while drawing reaches well ahead of the ship.
#include <GL/glew.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "CaptureStdout.h"
#include "GlTestFiles.h"
#include "assets/Model.h"
#include "core/RenderSettings.h"
#include "render/ShaderPrograms.h"
#include "scene/Tongue.h"

namespace plinkastrovenor::scene {
namespace {

constexpr int kSize = 64;
constexpr uint32_t kClearColour = 0x000000FF;
const glm::vec3 kShipPosition(0.0f, 0.0f, 3.0f);

// Where the world mounts the tongue under the ship's nose.
glm::mat4 mountedTransform() {
  glm::mat4 transform(1.0f);
  transform = glm::translate(transform, glm::vec3(0.0f, -0.27f, -1.6f));
  transform = glm::scale(transform, glm::vec3(0.2f, 0.3f, 0.2f));
  transform = glm::rotate(transform, 1.5707964f, glm::vec3(0.0f, 0.0f, 1.0f));
  transform = glm::rotate(transform, 1.5707964f, glm::vec3(0.0f, 1.0f, 0.0f));
  return transform;
}

glm::mat4 uniformMat4(GLuint program, const std::string& name) {
  glm::mat4 value(0.0f);
  const GLint location = glGetUniformLocation(program, name.c_str());
  EXPECT_GE(location, 0) << name;
  glGetUniformfv(program, location, &value[0][0]);
  return value;
}

void expectMatrixNear(const glm::mat4& actual, const glm::mat4& expected, const std::string& what) {
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      EXPECT_NEAR(actual[column][row], expected[column][row], 1e-5f)
          << what << ", row " << row << ", column " << column;
    }
  }
}

class TongueDrawTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    plinktest::CaptureStream quiet;
    model_ = std::make_unique<assets::Model>("Resources/tongue.dae", true);
    program_ = render::createTongueProgram();
  }
  static void TearDownTestSuite() {
    program_.reset();
    model_.reset();
  }

  void SetUp() override {
    while (glGetError() != GL_NO_ERROR) {
    }
    tongue_ = std::make_unique<Tongue>(glm::mat4(1.0f), kTongueType, nullptr, program_.get(), nullptr);
    tongue_->takeModel(*model_);
    tongue_->transform = mountedTransform();
    // Registered where the world puts it: at the ship's origin, not rotated.
    tongue_->attachCollision(std::make_unique<btBoxShape>(btVector3(8, 8, 8)),
                             glm::translate(glm::mat4(1.0f), kShipPosition), world_,
                             kTongueFilter);
  }

  // The ship's world matrix, the tongue's parent.
  static glm::mat4 shipMatrix() { return glm::translate(glm::mat4(1.0f), kShipPosition); }

  void draw(const glm::mat4& view = glm::mat4(1.0f), const glm::mat4& projection = glm::mat4(1.0f)) {
    program_->set(render::kView, view);
    program_->set(render::kProjection, projection);
    render::FrameView frame;
    frame.projection = projection;
    frame.view = view;
    frame.viewProject = projection * view;
    tongue_->draw(frame, settings_, shipMatrix());
  }

  glm::vec3 collisionOrigin() const {
    const btVector3& origin = tongue_->collisionObject->getWorldTransform().getOrigin();
    return {origin.x(), origin.y(), origin.z()};
  }

  // Plays the clock forward at 60 frames per second until it reaches time.
  void playUntil(float time) {
    for (int frame = 0; frame < 600 && tongue_->animationTime < time; ++frame) {
      tongue_->update(1.0f / 60.0f);
    }
  }

  static std::unique_ptr<assets::Model> model_;
  static std::unique_ptr<render::ShaderProgram> program_;

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
  std::unique_ptr<Tongue> tongue_;
  core::RenderSettings settings_;
};

std::unique_ptr<assets::Model> TongueDrawTest::model_;
std::unique_ptr<render::ShaderProgram> TongueDrawTest::program_;

TEST_F(TongueDrawTest, TheGeneratedTongueIsSkinnedAndAnimated) {
  ASSERT_FALSE(tongue_->skinnedMeshes.empty());
  ASSERT_FALSE(tongue_->animations.empty());
  ASSERT_NE(tongue_->animator, nullptr);
  EXPECT_FLOAT_EQ(tongue_->shotEnd(), 1.1f);
}

TEST_F(TongueDrawTest, DrawsIntoTheFramebufferWithItsBoneUniforms) {
  tongue_->update(1.0f / 60.0f);
  ASSERT_FALSE(tongue_->boneTransforms.empty());

  // Aim a camera at the tongue's bind-pose bounds in the world.
  const glm::mat4 model = shipMatrix() * tongue_->transform;
  glm::vec3 low(std::numeric_limits<float>::max());
  glm::vec3 high(std::numeric_limits<float>::lowest());
  for (const assets::SkinnedMesh* mesh : tongue_->skinnedMeshes) {
    for (const glm::vec3& position : mesh->positions) {
      const glm::vec3 world(model * glm::vec4(position, 1.0f));
      low = glm::min(low, world);
      high = glm::max(high, world);
    }
  }
  const glm::vec3 centre = 0.5f * (low + high);
  const float radius = glm::length(high - low);
  const glm::mat4 view = glm::lookAt(centre + glm::vec3(0.0f, 0.6f, 1.0f) * radius, centre,
                                     glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.01f, 10.0f * radius);

  const plinktest::TestFramebuffer target(kSize, kSize);
  target.clear(0.0f, 0.0f, 0.0f);
  glEnable(GL_DEPTH_TEST);
  draw(view, projection);
  glDisable(GL_DEPTH_TEST);

  std::vector<unsigned char> pixels(kSize * kSize * 4);
  glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  int drawn = 0;
  for (size_t i = 0; i < pixels.size(); i += 4) {
    drawn += (pixels[i] | pixels[i + 1] | pixels[i + 2]) != 0 ? 1 : 0;
  }
  EXPECT_GT(drawn, kSize * kSize / 50) << "pixels the tongue covers";
  EXPECT_EQ(target.pixel(0, 0), kClearColour);

  const GLuint program = program_->program();
  const size_t last = tongue_->boneTransforms.size() - 1;
  expectMatrixNear(uniformMat4(program, "model"), model, "model");
  expectMatrixNear(uniformMat4(program, "boneTransforms[0]"), tongue_->boneTransforms[0],
                   "first bone");
  expectMatrixNear(uniformMat4(program, "boneTransforms[" + std::to_string(last) + "]"),
                   tongue_->boneTransforms[last], "last bone");
  // NOTE: "boneOffsets" takes no part in the skinning, so the linker drops
  // it and there is nothing to read back.
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

// The render mode reaches the skinned tongue through the same settings as
// every plain mesh: lit it draws its triangles, in the wireframe view its
// stored vertices in pairs as lines, and in the collision view lit again.
TEST_F(TongueDrawTest, DrawsInTheRenderModeOfTheSettings) {
  tongue_->update(1.0f / 60.0f);
  size_t triangles = 0;
  size_t lines = 0;
  for (const assets::SkinnedMesh* mesh : tongue_->skinnedMeshes) {
    triangles += mesh->indices.size() / 3;
    lines += mesh->positions.size() / 2;
  }
  ASSERT_NE(triangles, lines);
  const struct {
    core::RenderMode mode;
    size_t primitives;
  } cases[] = {{core::RenderMode::kLit, triangles},
               {core::RenderMode::kWireframe, lines},
               {core::RenderMode::kCollisionShapes, triangles}};
  const plinktest::TestFramebuffer target(kSize, kSize);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.mode));
    settings_.renderMode = c.mode;
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    draw();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint primitives = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
    glDeleteQueries(1, &query);
    EXPECT_EQ(primitives, c.primitives);
  }
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

TEST_F(TongueDrawTest, DuringAShotTheTipReachesWellAheadOfTheShip) {
  plinktest::CaptureStream out;

  tongue_->update(1.0f / 60.0f);
  tongue_->placeTipCollision(shipMatrix());
  const glm::vec3 restingTip = collisionOrigin();

  // Space: the shot plays at real time; 0.74 s lies in the hold at full stretch.
  tongue_->shooting = true;
  tongue_->swingingBack = false;
  tongue_->animationTime = kSwayStart;
  playUntil(0.74f);
  ASSERT_TRUE(tongue_->shooting);
  tongue_->placeTipCollision(shipMatrix());
  const glm::vec3 stretchedTip = collisionOrigin();

  // Ahead of the ship is along negative z.
  EXPECT_LT(stretchedTip.z, kShipPosition.z - 5.0f);
  EXPECT_LT(stretchedTip.z, restingTip.z - 3.5f);
  EXPECT_NEAR(stretchedTip.x, kShipPosition.x, 1.0f);

  // The update that ends the shot sways on from 0.38 by one frame, the same
  // clock as the resting measurement: the tip is back under the nose.
  for (int frame = 0; frame < 120 && tongue_->shooting; ++frame) {
    tongue_->update(1.0f / 60.0f);
  }
  ASSERT_FALSE(tongue_->shooting);
  tongue_->placeTipCollision(shipMatrix());
  const glm::vec3 backTip = collisionOrigin();
  EXPECT_NEAR(glm::distance(backTip, restingTip), 0.0f, 1e-3f);
  EXPECT_EQ(out.text(), "Shooting tongue animation complete\n");
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

TEST_F(TongueDrawTest, WithoutBoneMatricesTheCollisionBoxStaysWhereItWas) {
  tongue_->animator = nullptr;
  tongue_->update(1.0f / 60.0f);
  ASSERT_TRUE(tongue_->boneTransforms.empty());
  tongue_->placeTipCollision(shipMatrix());
  const glm::vec3 origin = collisionOrigin();
  EXPECT_EQ(origin, kShipPosition);
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

}  // namespace
}  // namespace plinkastrovenor::scene
