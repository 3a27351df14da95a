// The light list as the lit program receives it: "lightNr" and the entries
// up to it, by name.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "render/LightList.h"
#include "render/ShaderPrograms.h"

namespace {

namespace render = plinkastrovenor::render;

glm::vec3 uniformVec3(GLuint program, const std::string& name) {
  glm::vec3 value(-1.0f);
  glGetUniformfv(program, glGetUniformLocation(program, name.c_str()), &value.x);
  return value;
}

TEST(LightListUpload, TheLitProgramGetsTheCountAndEveryLitEntry) {
  // Only errors of this test count: earlier suites that load the whole game
  // many times over may have run past the context's texture units.
  while (glGetError() != GL_NO_ERROR) {
  }
  const auto bloom = render::createBloomProgram();
  const struct {
    int beams;
    int32_t lightNr;
  } cases[] = {{0, 2}, {1, 3}, {9, 11}, {12, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.beams);
    render::LightSources sources;
    for (int i = 0; i < c.beams; ++i) {
      sources.beamTransforms.push_back(
          glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -1.0f - static_cast<float>(i))));
    }
    const render::LightList lights = render::buildLightList(sources);
    render::uploadLights(*bloom, lights);

    GLint lightNr = 0;
    glGetUniformiv(bloom->program(), glGetUniformLocation(bloom->program(), "lightNr"), &lightNr);
    EXPECT_EQ(lightNr, c.lightNr);
    const int last = c.lightNr - 1;
    const std::string prefix = "lights[" + std::to_string(last);
    EXPECT_EQ(uniformVec3(bloom->program(), prefix + "].Position"),
              lights.positions[static_cast<size_t>(last)]);
    EXPECT_EQ(uniformVec3(bloom->program(), prefix + "].Color"),
              lights.colors[static_cast<size_t>(last)]);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
