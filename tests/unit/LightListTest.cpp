// The frame's lights: key light, the ship's light box, and one light per
// beam of which at most nine are lit.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "render/LightList.h"

namespace {

namespace render = plinkastrovenor::render;

render::LightSources sourcesWithBeams(int beams) {
  render::LightSources sources;
  sources.playerRootPosition = glm::vec3(1.0f, -2.0f, -30.0f);
  sources.playerRootModel = glm::translate(glm::mat4(1.0f), sources.playerRootPosition);
  sources.spaceshipPosition = glm::vec3(0.0f, 0.0f, 0.5f);
  sources.spaceshipLightPosition = glm::vec3(0.0f, -0.12f, 1.8f);
  for (int i = 0; i < beams; ++i) {
    sources.beamTransforms.push_back(
        glm::translate(glm::mat4(1.0f), glm::vec3(0.1f * i, 0.0f, -1.0f * i)));
  }
  return sources;
}

TEST(LightList, CountsTheKeyLightTheLightBoxAndAtMostNineBeams) {
  const struct {
    int beams;
    int32_t lightCount;
  } cases[] = {{0, 2}, {1, 3}, {9, 11}, {12, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.beams);
    const render::LightList lights = render::buildLightList(sourcesWithBeams(c.beams));
    EXPECT_EQ(lights.lightCount, c.lightCount);
    ASSERT_EQ(lights.positions.size(), static_cast<size_t>(2 + c.beams)) << "every beam listed";
    ASSERT_EQ(lights.colors.size(), lights.positions.size());
  }
}

TEST(LightList, PlacesEachLightInTheWorld) {
  render::LightSources sources = sourcesWithBeams(0);
  // A beam fired from the right, 4 units out; the root is turned a quarter
  // about y, so the beam's offset turns with it.
  sources.playerRootModel = glm::rotate(sources.playerRootModel, glm::radians(90.0f),
                                        glm::vec3(0, 1, 0));
  sources.beamTransforms.push_back(glm::translate(glm::mat4(1.0f), glm::vec3(0.3f, 0.0f, -4.0f)));
  const render::LightList lights = render::buildLightList(sources);

  const struct {
    size_t entry;
    glm::vec3 position;
    glm::vec3 color;
  } expected[] = {
      {0, {80.0f, 80.0f, -30.0f + 0.5f - 5.0f}, {1.2f, 1.2f, 1.2f}},
      {1, {1.0f, -2.12f, -28.2f}, {0.0f, 1.5f, 40.0f}},
      {2, {1.0f - 4.0f, -2.0f, -30.0f - 0.3f}, {20.0f, 0.0f, 0.0f}},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.entry);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(lights.positions[e.entry][axis], e.position[axis], 1e-5f);
    }
    EXPECT_EQ(lights.colors[e.entry], e.color);
  }
}

}  // namespace
