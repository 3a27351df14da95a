// The frame's projection and view: GLM's perspective with the game's field
// of view and planes, and the view that undoes the camera on the player root.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "render/FrameMatrices.h"

namespace {

namespace render = plinkastrovenor::render;

TEST(FrameMatrices, ProjectionHasTheGamesLensForEveryWindowShape) {
  const struct {
    int32_t width;
    int32_t height;
    float aspect;
  } cases[] = {{1280, 1024, 1.25f}, {1920, 1080, 16.0f / 9.0f}, {320, 240, 4.0f / 3.0f}};
  const float focal = 1.0f / std::tan(0.3926991f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    const glm::mat4 p = render::buildProjectionMatrix(c.width, c.height);
    EXPECT_NEAR(p[0][0], focal / c.aspect, 1e-5f);
    EXPECT_NEAR(p[1][1], focal, 1e-5f);
    EXPECT_NEAR(p[2][2], -1.002002f, 1e-6f);
    EXPECT_FLOAT_EQ(p[2][3], -1.0f);
    EXPECT_NEAR(p[3][2], -0.2002002f, 1e-6f);
    EXPECT_EQ(p[0][1] + p[0][2] + p[0][3] + p[1][0] + p[1][2] + p[1][3] + p[2][0] + p[2][1] +
                  p[3][0] + p[3][1] + p[3][3],
              0.0f);
  }
}

TEST(FrameMatrices, ViewPutsTheCameraOnThePlayerRoot) {
  // The player has flown 40 units ahead and drifted right; the camera sits
  // 3 units behind and 1 above the root, looking at it.
  const glm::mat4 root = glm::translate(glm::mat4(1.0f), glm::vec3(2.0f, 0.0f, -40.0f));
  const glm::mat4 localView = glm::lookAt(glm::vec3(0, 1, 3), glm::vec3(0), glm::vec3(0, 1, 0));
  render::updateFrameMatrices(root, localView, 1280, 1024);

  const glm::vec4 eye = glm::inverse(render::viewMatrix) * glm::vec4(0, 0, 0, 1);
  EXPECT_NEAR(eye.x, 2.0f, 1e-5f);
  EXPECT_NEAR(eye.y, 1.0f, 1e-5f);
  EXPECT_NEAR(eye.z, -37.0f, 1e-4f);
  const glm::vec4 rootInView = render::viewMatrix * glm::vec4(2, 0, -40, 1);
  EXPECT_NEAR(rootInView.x, 0.0f, 1e-5f) << "the root is straight ahead";

  const glm::mat4 expected = render::projectionMatrix * render::viewMatrix;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      EXPECT_FLOAT_EQ(render::viewProjectMatrix[c][r], expected[c][r]);
    }
  }
}

}  // namespace
