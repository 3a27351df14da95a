// The frame's view: GLM's perspective with the game's field of view and
// planes, the view that undoes the camera on the player root, and the
// previous frame's view-projection that the motion blur compares with.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "render/FrameView.h"

namespace {

namespace render = plinkastrovenor::render;

TEST(FrameView, ProjectionHasTheGamesLensForEveryWindowShape) {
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

TEST(FrameView, ViewPutsTheCameraOnThePlayerRoot) {
  // The player has flown 40 units ahead and drifted right; the camera sits
  // 3 units behind and 1 above the root, looking at it.
  const glm::mat4 root = glm::translate(glm::mat4(1.0f), glm::vec3(2.0f, 0.0f, -40.0f));
  const glm::mat4 localView = glm::lookAt(glm::vec3(0, 1, 3), glm::vec3(0), glm::vec3(0, 1, 0));
  const render::FrameView frame = render::buildFrameView(root, localView, 1280, 1024);

  const glm::vec4 eye = glm::inverse(frame.view) * glm::vec4(0, 0, 0, 1);
  EXPECT_NEAR(eye.x, 2.0f, 1e-5f);
  EXPECT_NEAR(eye.y, 1.0f, 1e-5f);
  EXPECT_NEAR(eye.z, -37.0f, 1e-4f);
  const glm::vec4 rootInView = frame.view * glm::vec4(2, 0, -40, 1);
  EXPECT_NEAR(rootInView.x, 0.0f, 1e-5f) << "the root is straight ahead";

  const glm::mat4 expected = frame.projection * frame.view;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      EXPECT_FLOAT_EQ(frame.viewProject[c][r], expected[c][r]);
    }
  }
  EXPECT_EQ(frame.playerPose, root);
}

// The motion blur compares each frame with the one before; the first frame
// of a run or a level has none and must not be smeared from anywhere.
TEST(FrameView, EachViewRemembersThePreviousOneAndAFreshStartIsStill) {
  const glm::mat4 localView = glm::lookAt(glm::vec3(0, 1, 3), glm::vec3(0), glm::vec3(0, 1, 0));
  const auto at = [](float z) { return glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, z)); };
  render::FrameViewSequence views;
  const render::FrameView first = views.next(at(0.0f), localView, 320, 240);
  EXPECT_EQ(first.previousViewProject, first.viewProject);
  const render::FrameView second = views.next(at(-1.0f), localView, 320, 240);
  EXPECT_EQ(second.previousViewProject, first.viewProject);
  EXPECT_NE(second.previousViewProject, second.viewProject);
  views.restart();
  const render::FrameView restarted = views.next(at(-80.0f), localView, 320, 240);
  EXPECT_EQ(restarted.previousViewProject, restarted.viewProject);
  EXPECT_EQ(views.next(at(-81.0f), localView, 320, 240).previousViewProject, restarted.viewProject);
}

}  // namespace
