// The shipped shader programs build and keep their contracts; broken or
// missing shader files end the run with their message and status 1.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "GlTestFiles.h"
#include "render/ShaderProgram.h"
#include "render/ShaderPrograms.h"

namespace {

using plinkastrovenor::render::ShaderProgram;
namespace render = plinkastrovenor::render;

struct RosterEntry {
  const char* name;
  std::function<std::unique_ptr<ShaderProgram>()> create;
  std::vector<std::string> uniforms;    // must be active
  std::vector<std::string> attributes;  // must be active
};

std::vector<RosterEntry> roster() {
  return {
      {"bloom", render::createBloomProgram,
       {"lightNr", "projection", "view", "model", "viewPos", "lights[0].Position",
        "lights[10].Position", "lights[10].Color", "colorChange", "specularStrength", "spaceship",
        "colorTexture"},
       {"position", "normal", "color", "uv"}},
      {"tongue",
       [] { return render::createShaderProgram(render::kTongueVertexFile, render::kTongueFragmentFile); },
       {"projection", "view", "model", "light.Position", "light.Color", "colorChange",
        "specularStrength", "boneTransforms[0]", "boneTransforms[10]"},
       {"position", "normal", "boneWeight[0]", "boneWeight[10]"}},
      {"light box", render::createLightBoxProgram,
       {"projection", "view", "model", "lightColor", "colorTexture", "playerShip"},
       {"position", "color", "uv"}},
      {"blur", render::createBlurProgram, {"horizontal"}, {}},
      {"bloom downsample", render::createBloomDownsampleProgram, {"image"}, {}},
      {"bloom final", render::createBloomFinalProgram, {"scene", "bloomBlur", "bloom", "exposure"}, {}},
      {"skybox",
       [] { return render::createShaderProgram(render::kSkyboxVertexFile, render::kSkyboxFragmentFile); },
       {"view", "projection", "model", "colorChange", "skybox"},
       {}},
      {"motion blur", render::createMotionBlurProgram,
       {"viewProjectInverse", "prevViewProject", "numSamples", "strength", "depth", "scene"},
       {}},
      {"wireframe", render::createWireframeProgram, {"view_project", "model"}, {"position"}},
      {"texture", render::createTextureProgram,
       {"model", "view_project", "colorChange", "colorTexture"},
       {"position", "color", "uv"}},
  };
}

TEST(ShaderProgram, EveryProgramOfTheRosterBuildsWithItsContract) {
  for (const RosterEntry& entry : roster()) {
    SCOPED_TRACE(entry.name);
    const std::unique_ptr<ShaderProgram> program = entry.create();
    ASSERT_NE(program->program(), 0u);
    EXPECT_NE(program->vertexShader(), 0u);
    EXPECT_NE(program->fragmentShader(), 0u);
    GLint linked = GL_FALSE;
    glGetProgramiv(program->program(), GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    GLint attached = 0;
    glGetProgramiv(program->program(), GL_ATTACHED_SHADERS, &attached);
    EXPECT_EQ(attached, 2);
    for (const std::string& uniform : entry.uniforms) {
      EXPECT_GE(glGetUniformLocation(program->program(), uniform.c_str()), 0) << uniform;
    }
    for (const std::string& attribute : entry.attributes) {
      EXPECT_GE(glGetAttribLocation(program->program(), attribute.c_str()), 0) << attribute;
    }
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Full-screen passes and the collision lines feed fixed locations.
TEST(ShaderProgram, FixedAttributeLocations) {
  const auto wireframe = render::createWireframeProgram();
  EXPECT_EQ(glGetAttribLocation(wireframe->program(), "position"), 0);
  for (const auto& create : {render::createBlurProgram, render::createBloomDownsampleProgram,
                             render::createBloomFinalProgram, render::createMotionBlurProgram}) {
    const auto program = create();
    EXPECT_EQ(glGetAttribLocation(program->program(), "position"), 0);
    EXPECT_EQ(glGetAttribLocation(program->program(), "texCoord"), 1);
  }
  const auto skybox =
      render::createShaderProgram(render::kSkyboxVertexFile, render::kSkyboxFragmentFile);
  EXPECT_EQ(glGetAttribLocation(skybox->program(), "position"), 0);
}

TEST(ShaderProgram, UniformSettersLookUpByNameAndIgnoreUnknownNames) {
  const auto program = render::createBloomProgram();
  program->use();
  program->setInt("lightNr", 7);
  program->setFloat("specularStrength", 0.25f);
  program->setVec3("lights[10].Color", glm::vec3(20.0f, 0.0f, 0.5f));
  glm::mat4 model(1.0f);
  model[3] = glm::vec4(1.0f, 2.0f, 3.0f, 1.0f);
  program->setMat4("model", model);
  program->setVec3("noSuchUniform", glm::vec3(1.0f));

  GLint lightNr = 0;
  glGetUniformiv(program->program(), glGetUniformLocation(program->program(), "lightNr"), &lightNr);
  EXPECT_EQ(lightNr, 7);
  GLfloat strength = 0.0f;
  glGetUniformfv(program->program(), glGetUniformLocation(program->program(), "specularStrength"),
                 &strength);
  EXPECT_FLOAT_EQ(strength, 0.25f);
  GLfloat color[3] = {0.0f, 0.0f, 0.0f};
  glGetUniformfv(program->program(), glGetUniformLocation(program->program(), "lights[10].Color"),
                 color);
  EXPECT_FLOAT_EQ(color[0], 20.0f);
  EXPECT_FLOAT_EQ(color[2], 0.5f);
  GLfloat matrix[16] = {};
  glGetUniformfv(program->program(), glGetUniformLocation(program->program(), "model"), matrix);
  EXPECT_FLOAT_EQ(matrix[12], 1.0f);  // column-major: translation in elements 12 to 14
  EXPECT_FLOAT_EQ(matrix[14], 3.0f);
  // A missing uniform is dropped: GL accepts location -1 without an error.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  glUseProgram(0);
}

class ShaderProgramDeathTest : public testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ShaderProgramDeathTest, MissingLightBoxFileStopsAfterBloomAndTongue) {
  plinktest::TempDir dir;
  dir.copyShaders();
  std::filesystem::remove(dir.path() / "Shader/light_box.frag");
  EXPECT_EXIT(
      {
        plinktest::prepareDeathTestStreams();
        plinktest::ScopedWorkingDirectory cwd(dir.path());
        const auto bloom = render::createBloomProgram();
        std::cerr << "built bloom" << std::endl;
        const auto tongue =
            render::createShaderProgram(render::kTongueVertexFile, render::kTongueFragmentFile);
        std::cerr << "built tongue" << std::endl;
        const auto lightBox = render::createLightBoxProgram();
        std::cerr << "built light box" << std::endl;
      },
      testing::ExitedWithCode(1),
      "built bloom\nbuilt tongue\n\\[Shader\\] Couldn't read Shader/light_box.frag: No such file or directory\n"
      "Failed to open shader file: Shader/light_box.frag\n");
}

struct BrokenSource {
  const char* file;
  const char* text;
  const char* expected;  // regular expression over standard error
};

TEST_F(ShaderProgramDeathTest, BrokenSourcesEndWithTheirMessageAndTheDriverLog) {
  const BrokenSource cases[] = {
      {"Shader/bloom.frag", "#version 430 core\nvoid main() { this is not glsl }\n",
       "Failed to compile shader\n\\[Shader\\] Shader/bloom.frag does not compile:\n[^\n]*error"},
      {"Shader/bloom.vert", "", "Failed to compile shader\n\\[Shader\\] Shader/bloom.vert does not compile:\n"},
      // Compiles on its own, but the vertex stage writes no matching output.
      {"Shader/bloom.frag",
       "#version 430 core\nin vec3 nowhere;\nout vec4 c;\nvoid main() { c = vec4(nowhere, 1.0); }\n",
       "Failed to link program\n\\[Shader\\] Shader/bloom.vert and Shader/bloom.frag do not link:\n[^\n]*nowhere"},
  };
  for (const BrokenSource& broken : cases) {
    SCOPED_TRACE(broken.file);
    plinktest::TempDir dir;
    dir.copyShaders();
    dir.write(broken.file, broken.text);
    EXPECT_EXIT(
        {
          plinktest::prepareDeathTestStreams();
          plinktest::ScopedWorkingDirectory cwd(dir.path());
          render::createBloomProgram();
        },
        testing::ExitedWithCode(1), broken.expected);
  }
}

}  // namespace
