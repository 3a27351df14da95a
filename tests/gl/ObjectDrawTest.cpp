// What the scene objects hand their programs when drawn in the lit view and
// in the wireframe view, read back from the real programs of the world.
// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <functional>
#include <string>
#include <vector>

#include "CaptureStdout.h"
#include "TestWorld.h"
#include "core/RenderSettings.h"
#include "render/ShaderProgram.h"

namespace app = plinkastrovenor::app;
namespace core = plinkastrovenor::core;
namespace render = plinkastrovenor::render;
namespace scene = plinkastrovenor::scene;

namespace {

const glm::mat4 kIdentity(1.0f);
const glm::mat4 kParent = glm::translate(kIdentity, glm::vec3(1.0f, 2.0f, -30.0f));
// Values no object sets: a uniform still holding one was left alone.
constexpr float kUntouched = -7.0f;
const glm::mat4 kUntouchedMatrix(kUntouched);

float uniformFloat(const render::ShaderProgram& program, const char* name) {
  float value = 0.0f;
  glGetUniformfv(program.program(), glGetUniformLocation(program.program(), name), &value);
  return value;
}
int uniformInt(const render::ShaderProgram& program, const char* name) {
  int value = 0;
  glGetUniformiv(program.program(), glGetUniformLocation(program.program(), name), &value);
  return value;
}
glm::vec3 uniformVec3(const render::ShaderProgram& program, const char* name) {
  glm::vec3 value(0.0f);
  glGetUniformfv(program.program(), glGetUniformLocation(program.program(), name), glm::value_ptr(value));
  return value;
}
glm::mat4 uniformMat4(const render::ShaderProgram& program, const char* name) {
  glm::mat4 value(0.0f);
  glGetUniformfv(program.program(), glGetUniformLocation(program.program(), name), glm::value_ptr(value));
  return value;
}

class ObjectDrawTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plinktest::TestWorld::resourcesAvailable()) << "no generated Resources/ in the run directory: the asset generator did not make them";
    level_ = std::make_unique<plinktest::TestWorld>(5489u);
  }

  void markUntouched() {
    const auto& world = *level_->world;
    world.bloomProgram->set(render::kModel, kUntouchedMatrix);
    world.bloomProgram->set(render::kColorChange, glm::vec3(kUntouched));
    world.bloomProgram->set(render::kSpecularStrength, kUntouched);
    world.bloomProgram->set(render::kSpaceship, 7);
    world.lightBoxProgram->set(render::kModel, kUntouchedMatrix);
    world.lightBoxProgram->set(render::kLightColor, glm::vec3(kUntouched));
    world.wireframeProgram->set(render::kModel, kUntouchedMatrix);
  }

  std::unique_ptr<plinktest::TestWorld> level_;
};

TEST_F(ObjectDrawTest, UniformsAndProgramPerRenderMode) {
  auto& world = *level_->world;
  {
    plinktest::CaptureStream out;
    world.spaceship->fireLaser(kParent, *level_->collisionWorld);
  }
  scene::Spaceship& ship = *world.spaceship;
  // The beam is drawn on its own below, not as part of the ship.
  const std::unique_ptr<scene::LaserBeam> firedBeam = std::move(ship.lasers.back());
  ship.lasers.pop_back();
  scene::LaserBeam& beam = *firedBeam;
  struct Case {
    std::string name;
    scene::SceneObject* object;
    glm::mat4 model;
    const render::ShaderProgram* litProgram;
    std::function<void()> checkLit;
    std::function<void()> checkUntouchedInWireframe;
  };
  const render::ShaderProgram& bloom = *world.bloomProgram;
  const render::ShaderProgram& lightBox = *world.lightBoxProgram;
  scene::Asteroid& asteroid = *world.asteroids.front();
  scene::Pumpkin& pumpkin = *world.pumpkins.front();
  scene::SpaceshipLight& light = *world.spaceshipLight;
  ship.transform = glm::rotate(kIdentity, 0.3f, glm::vec3(0.0f, 1.0f, 0.0f));
  // The tongue draws last with a program of its own; this test is about the ship's.
  ship.children.clear();
  light.transform = glm::translate(kIdentity, glm::vec3(0.0f, -0.12f, 1.8f));

  const auto bloomUntouched = [&] {
    EXPECT_EQ(uniformFloat(bloom, "specularStrength"), kUntouched);
    EXPECT_EQ(uniformVec3(bloom, "colorChange"), glm::vec3(kUntouched));
    EXPECT_EQ(uniformInt(bloom, "spaceship"), 7);
  };
  const auto lightColourUntouched = [&] { EXPECT_EQ(uniformVec3(lightBox, "lightColor"), glm::vec3(kUntouched)); };
  const std::vector<Case> cases{
      {"asteroid", &asteroid, kParent * asteroid.transform, &bloom,
       [&] {
         EXPECT_EQ(uniformFloat(bloom, "specularStrength"), 0.1f);
         EXPECT_EQ(uniformVec3(bloom, "colorChange"), glm::vec3(0.0f));
       },
       bloomUntouched},
      {"pumpkin", &pumpkin, kParent * pumpkin.transform, &bloom,
       [&] {
         EXPECT_EQ(uniformFloat(bloom, "specularStrength"), 1.0f);
         EXPECT_EQ(uniformVec3(bloom, "colorChange"), glm::vec3(0.0f));
       },
       bloomUntouched},
      {"spaceship", &ship, kParent * ship.transform, &bloom,
       [&] {
         EXPECT_EQ(uniformFloat(bloom, "specularStrength"), 1.0f);
         EXPECT_EQ(uniformVec3(bloom, "colorChange"), glm::vec3(0.0f));
         EXPECT_EQ(uniformInt(bloom, "spaceship"), 0) << "set for the ship's meshes only";
       },
       bloomUntouched},
      {"spaceship light", &light, kParent * light.transform, &lightBox,
       [&] { EXPECT_EQ(uniformVec3(lightBox, "lightColor"), glm::vec3(0.0f, 1.5f, 40.0f)); },
       lightColourUntouched},
      // A beam keeps its lane and takes only the parent's depth; it is drawn
      // as a bolt trailing back from there.
      {"laser beam", &beam, beam.boltModel(glm::translate(beam.transform, glm::vec3(0.0f, 0.0f, kParent[3][2]))),
       &lightBox,
       [&] { EXPECT_EQ(uniformVec3(lightBox, "lightColor"), glm::vec3(20.0f, 0.0f, 0.0f)); },
       lightColourUntouched},
  };
  for (const Case& c : cases) {
    for (const core::RenderMode mode :
         {core::RenderMode::kLit, core::RenderMode::kWireframe, core::RenderMode::kCollisionShapes}) {
      SCOPED_TRACE(c.name + " in render mode " + std::to_string(static_cast<int32_t>(mode)));
      core::RenderSettings settings;
      settings.renderMode = mode;
      markUntouched();
      glUseProgram(0);
      c.object->draw(render::FrameView{}, settings, kParent);
      GLint current = 0;
      glGetIntegerv(GL_CURRENT_PROGRAM, &current);
      const bool wireframe = mode == core::RenderMode::kWireframe;
      const render::ShaderProgram& expected = wireframe ? *world.wireframeProgram : *c.litProgram;
      EXPECT_EQ(static_cast<uint32_t>(current), expected.program());
      EXPECT_EQ(uniformMat4(expected, "model"), c.model);
      if (wireframe) {
        c.checkUntouchedInWireframe();
      } else {
        EXPECT_EQ(uniformMat4(*world.wireframeProgram, "model"), kUntouchedMatrix);
        c.checkLit();
      }
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
  }
  // The beam's collision object follows its drawn matrix.
  const btVector3& origin = beam.collisionObject->getWorldTransform().getOrigin();
  EXPECT_EQ(glm::vec3(origin.x(), origin.y(), origin.z()), glm::vec3(1.0f, 2.0f, -30.0f));
}

TEST_F(ObjectDrawTest, ShipHitAsteroidIsDrawnUntilItHasShrunkAway) {
  auto& world = *level_->world;
  scene::Asteroid& asteroid = *world.asteroids.front();
  {
    plinktest::CaptureStream out;
    asteroid.onCollision(scene::kSpaceshipType);
  }
  // Drawn in the frame of the hit and while 1 - 2 t >= 0; the update that
  // takes it below 0 makes it gone. With 1/64 s steps t reaches 0.5 exactly
  // after 32 steps: the hit frame and 32 more are drawn.
  int drawnFrames = plinktest::TestWorld::draws(asteroid) ? 1 : 0;
  for (int frame = 0; frame < 60; ++frame) {
    asteroid.update(1.0f / 64.0f);
    drawnFrames += plinktest::TestWorld::draws(asteroid) ? 1 : 0;
  }
  EXPECT_EQ(drawnFrames, 33);
  EXPECT_TRUE(asteroid.gone);
}

}  // namespace

// A shot is drawn as a bolt: its front end stays at the front of the
// collision box, its tail grows out of the ship as it flies, up to three
// units.
TEST_F(ObjectDrawTest, BeamIsDrawnAsABoltTrailingFromItsFront) {
  auto& world = *level_->world;
  {
    plinktest::CaptureStream out;
    world.spaceship->fireLaser(kIdentity, *level_->collisionWorld);
  }
  scene::LaserBeam& beam = *world.spaceship->lasers.back();
  const struct {
    float seconds;  // of flight, at 35 units per second
    float length;
  } cases[] = {{0.0f, 0.6f}, {0.02f, 1.3f}, {0.05f, 2.35f}, {0.2f, 3.0f}, {1.0f, 3.0f}};
  float flown = 0.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    beam.update(c.seconds - flown);
    flown = c.seconds;
    const glm::mat4 shown = beam.shownModel(kIdentity);
    const glm::mat4 bolt = beam.boltModel(shown);
    const float front = (bolt * glm::vec4(0.0f, 0.0f, -0.3f, 1.0f)).z;
    const float back = (bolt * glm::vec4(0.0f, 0.0f, 0.3f, 1.0f)).z;
    EXPECT_NEAR(front, (shown * glm::vec4(0.0f, 0.0f, -0.3f, 1.0f)).z, 1e-4f) << "the front is the box's";
    EXPECT_NEAR(back - front, c.length, 1e-3f);
    EXPECT_NEAR((bolt * glm::vec4(0.1f, 0.1f, 0.0f, 1.0f)).x - (bolt * glm::vec4(0.0f, 0.1f, 0.0f, 1.0f)).x, 0.1f, 1e-5f)
        << "only the length changes";
  }
}
