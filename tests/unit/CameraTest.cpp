// The camera's fixed view, its still update and its eye in world space.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <climits>

#include "scene/Camera.h"

namespace scene = plinkastrovenor::scene;

namespace {

const glm::mat4 kIdentity(1.0f);

// Compares x, y and z separately with an absolute tolerance of 1e-4, because a rotated eye carries
// rounding error that an exact comparison would reject.
void expectNear(const glm::vec3& actual, const glm::vec3& expected) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "component " << i;
  }
}

}  // namespace

// The stored view must equal glm::lookAt of the three vectors checked above it. The comparison is
// exact, which works because both sides are built from the same literal values.
TEST(Camera, LooksFromBehindAndAboveTowardsTheShip) {
  const auto camera = camera::createCamera(kIdentity, scene::kCameraType, nullptr, nullptr);
  EXPECT_EQ(camera->typeId, scene::kCameraType);
  EXPECT_EQ(camera->eye, glm::vec3(0, 3.5f, 12));
  EXPECT_EQ(camera->center, glm::vec3(0, 0, -2));
  EXPECT_EQ(camera->up, glm::vec3(0, 1, 0));
  EXPECT_EQ(camera->localView,
            glm::lookAt(glm::vec3(0, 3.5f, 12), glm::vec3(0, 0, -2), glm::vec3(0, 1, 0)));
}

// The position comes from the node's own matrix: a translation of (1, -2, 5) is returned as it is,
// and an identity node gives the origin although its eye is at (0, 3.5, 12).
TEST(Camera, StandsStillAndReportsItsNodePositionNotItsEye) {
  const glm::mat4 placed = glm::translate(kIdentity, glm::vec3(1, -2, 5));
  camera::Camera camera(placed, scene::kCameraType, nullptr, nullptr);
  const glm::mat4 view = camera.localView;
  camera.update(0.5f);
  // Neither a time step nor any of these partner types, the two int32_t extremes included, may
  // change the camera's matrices.
  for (int32_t partner : {INT32_MIN, -1, 0, 1, 2, 3, 4, 5, 6, INT32_MAX}) {
    camera.onCollision(partner);
  }
  EXPECT_EQ(camera.modelMatrix, placed);
  EXPECT_EQ(camera.localView, view);
  EXPECT_EQ(camera.getPosition(), glm::vec3(1, -2, 5));
  EXPECT_EQ(camera::createCamera(kIdentity, scene::kCameraType, nullptr, nullptr)->getPosition(),
            glm::vec3(0, 0, 0));
}

// The expected value is the parent matrix applied to the eye as a point (w = 1), so the parent's
// translation counts. For the translated parent, (4, -4, -200) + (0, 3.5, 12) = (4, -0.5, -188).
TEST(Camera, WorldPositionIsTheEyeCarriedByTheParent) {
  // glm multiplies each new transform on the right, so the eye is first rolled about z and then
  // moved to (2, 0, -30).
  const glm::mat4 turned = glm::rotate(glm::translate(kIdentity, glm::vec3(2, 0, -30)), 0.3f,
                                       glm::vec3(0, 0, 1));
  const struct {
    const char* name;
    glm::mat4 parent;
    glm::vec3 expected;
  } cases[] = {
      {"identity", kIdentity, {0, 3.5f, 12}},
      {"player root at its start", glm::translate(kIdentity, glm::vec3(0, 0, 3)), {0, 3.5f, 15}},
      {"translated", glm::translate(kIdentity, glm::vec3(4, -4, -200)), {4, -0.5f, -188}},
      {"rolled while flying", turned, glm::vec3(turned * glm::vec4(0, 3.5f, 12, 1))},
  };
  const camera::Camera camera(kIdentity, scene::kCameraType, nullptr, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectNear(camera.worldPosition(c.parent), c.expected);
  }
}
