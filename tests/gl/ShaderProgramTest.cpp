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
#include "render/Uniforms.h"

namespace {

using plinkastrovenor::render::ShaderProgram;
namespace render = plinkastrovenor::render;

// One row of the table behind the contract test. It holds a factory instead of a finished program,
// so nothing is compiled until the test loop calls create. The names are looked up in the linked
// program, where GL reports a uniform or attribute that is declared but has no effect as missing.
// Being written in the GLSL is therefore not enough to pass.
struct RosterEntry {
  const char* name;
  std::function<std::unique_ptr<ShaderProgram>()> create;
  std::vector<std::string> uniforms;    // must be active
  std::vector<std::string> attributes;  // must be active
};

// Array members are spelled with their index, as GL expects. Index 10 is the last element of
// lights and boneTransforms, so finding it shows that the array reaches its full 11 entries; the
// undeclared-uniform test below covers index 11. An empty attribute list means that no attribute
// is looked up for that program here.
std::vector<RosterEntry> roster() {
  return {
      {"bloom", render::createBloomProgram,
       {"lightNr", "projection", "view", "model", "viewPos", "lights[0].Position",
        "lights[10].Position", "lights[10].Color", "colorChange", "specularStrength", "spaceship",
        "colorTexture"},
       {"position", "normal", "color", "uv"}},
      {"tongue",
       render::createTongueProgram,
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
       render::createSkyboxProgram,
       {"view", "projection", "model", "colorChange", "skybox"},
       {}},
      {"motion blur", render::createMotionBlurProgram,
       {"viewProjectInverse", "prevViewProject", "numSamples", "strength", "depth", "scene"},
       {}},
      {"wireframe", render::createWireframeProgram, {"view_project", "model"}, {"position"}},
      {"texture", render::createTextureProgram,
       {"model", "view_project", "colorChange", "colorTexture"},
       {"position", "color", "uv"}},
      {"upscale", render::createUpscaleProgram, {"picture"}, {}},
  };
}

TEST(ShaderProgram, EveryProgramOfTheRosterBuildsWithItsContract) {
  for (const RosterEntry& entry : roster()) {
    // Adds the entry's name to any failure in this pass, since the checks are the same for every
    // program.
    SCOPED_TRACE(entry.name);
    const std::unique_ptr<ShaderProgram> program = entry.create();
    // A fatal check: the queries below need a real program object. A failure here leaves the whole
    // test, so later entries are not checked either.
    ASSERT_NE(program->program(), 0u);
    EXPECT_NE(program->vertexShader(), 0u);
    EXPECT_NE(program->fragmentShader(), 0u);
    GLint linked = GL_FALSE;
    glGetProgramiv(program->program(), GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    // Expecting 2 means that both shaders must still be attached after linking. Detaching them
    // once the program is linked would fail here.
    GLint attached = 0;
    glGetProgramiv(program->program(), GL_ATTACHED_SHADERS, &attached);
    EXPECT_EQ(attached, 2);
    for (const std::string& uniform : entry.uniforms) {
      // GL answers -1 for a name that is not active, while 0 is a valid location, hence the
      // comparison with 0.
      EXPECT_GE(glGetUniformLocation(program->program(), uniform.c_str()), 0) << uniform;
    }
    for (const std::string& attribute : entry.attributes) {
      EXPECT_GE(glGetAttribLocation(program->program(), attribute.c_str()), 0) << attribute;
    }
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // the problems themselves.
    EXPECT_EQ(program->uniformProblems(), std::vector<std::string>{});
  }
  // GL keeps an error until it is read, so one check after the loop covers all the programs,
  // though it can't tell which of them raised it.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Full-screen passes and the collision lines feed fixed locations.
TEST(ShaderProgram, FixedAttributeLocations) {
  const auto wireframe = render::createWireframeProgram();
  EXPECT_EQ(glGetAttribLocation(wireframe->program(), "position"), 0);
  // The braced list needs one common type, so each factory in it must have the same signature.
  for (const auto& create : {render::createBlurProgram, render::createBloomDownsampleProgram,
                             render::createBloomFinalProgram, render::createMotionBlurProgram,
                             render::createUpscaleProgram}) {
    const auto program = create();
    EXPECT_EQ(glGetAttribLocation(program->program(), "position"), 0);
    EXPECT_EQ(glGetAttribLocation(program->program(), "texCoord"), 1);
  }
  const auto skybox =
      render::createSkyboxProgram();
  EXPECT_EQ(glGetAttribLocation(skybox->program(), "position"), 0);
}

// Values go in through the typed constants and come back through plain GL lookups by name. A
// constant tied to the wrong name or location would show up as a wrong value.
TEST(ShaderProgram, TypedSettersWriteAtTheLookedUpLocations) {
  const auto program = render::createBloomProgram();
  // Made current before the writes. The read-backs below pass the program explicitly and don't
  // depend on this.
  program->use();
  program->set(render::kLightNr, 7);
  program->set(render::kSpecularStrength, 0.25f);
  // The index picks the array element: 10 must end up in "lights[10].Color", the last light.
  program->set(render::kLightColors, 10, glm::vec3(20.0f, 0.0f, 0.5f));
  glm::mat4 model(1.0f);
  // GLM indexes by column, so this fills the fourth column: x = 1 becomes element 3 * 4 + 0 = 12
  // of the flat matrix and z = 3 element 14.
  model[3] = glm::vec4(1.0f, 2.0f, 3.0f, 1.0f);
  program->set(render::kModel, model);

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
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // The current program is context state and would otherwise carry over into the next test.
  glUseProgram(0);
}

// The lit objects' drawing code marks the ship on the light box too; that
// program does without the flags, says so, and takes them without a word.
TEST(ShaderProgram, KnownUnusedUniformsAreTakenAndWriteNothing) {
  const auto lightBox = render::createLightBoxProgram();
  // Declared and active are separate things here: the program knows the slot although GL has no
  // location for it. Setting the same uniform on the wireframe program, which does not declare it,
  // ends the run in a death test below.
  EXPECT_TRUE(lightBox->declares(render::UniformSlot::kSpaceship));
  EXPECT_EQ(glGetUniformLocation(lightBox->program(), "spaceship"), -1);
  lightBox->set(render::kSpaceship, 1);
  lightBox->set(render::kSpaceshipLight, 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

class ShaderProgramDeathTest : public testing::Test {
 protected:
  // The threadsafe style runs the test binary again for each death check instead of continuing in
  // a bare fork. The child repeats the test body up to that check, so the setup before it must be
  // repeatable. GoogleTest restores its flags after each test, which is why this is set in SetUp.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The progress lines go to standard error, where the expected pattern looks for them ahead of the
// failure message. This pins the failure to the third factory: a program that read all the shader
// files up front would stop before "built bloom".
TEST_F(ShaderProgramDeathTest, MissingLightBoxFileStopsAfterBloomAndTongue) {
  plinktest::TempDir dir;
  dir.copyShaders();
  // Removed from the temporary copy. The child then makes that directory its working directory, so
  // the relative Shader/ path leads there while the parent stays where it was.
  std::filesystem::remove(dir.path() / "Shader/light_box.frag");
  EXPECT_EXIT(
      {
        plinktest::prepareDeathTestStreams();
        plinktest::ScopedWorkingDirectory cwd(dir.path());
        const auto bloom = render::createBloomProgram();
        std::cerr << "built bloom" << std::endl;
        const auto tongue =
            render::createTongueProgram();
        std::cerr << "built tongue" << std::endl;
        const auto lightBox = render::createLightBoxProgram();
        std::cerr << "built light box" << std::endl;
      },
      testing::ExitedWithCode(1),
      "built bloom\nbuilt tongue\n\\[Shader\\] Couldn't read Shader/light_box.frag: No such file or directory\n"
      "Failed to open shader file: Shader/light_box.frag\n");
}

struct UndeclaredSet {
  const char* program;
  // Both creating the program and setting the uniform happen inside this call, so they run in the
  // child process of the death check.
  std::function<void()> set;
  // Brackets are escaped in the patterns because "[11]" would otherwise be a character class
  // matching a single 1.
  const char* expected;  // regular expression over standard error
};

// Tests build the game's libraries with the check on: a uniform that a
// program does not declare stops the run and names itself.
TEST_F(ShaderProgramDeathTest, UndeclaredUniformStopsTheRunNamingIt) {
  const glm::mat4 identity(1.0f);
  const UndeclaredSet cases[] = {
      {"wireframe", [] { render::createWireframeProgram()->set(render::kSpaceship, 1); },
       "Shader/wireframe.vert and Shader/wireframe.frag do not declare the uniform \"spaceship\""},
      {"texture", [] { render::createTextureProgram()->set(render::kLightColor, glm::vec3(1.0f)); },
       "do not declare the uniform \"lightColor\""},
      {"bloom, light past the array",
       [] { render::createBloomProgram()->set(render::kLightPositions, 11, glm::vec3(1.0f)); },
       "do not declare the uniform \"lights\\[11\\]\\.Position\""},
      {"tongue, bone past the array",
       [identity] { render::createTongueProgram()->set(render::kBoneTransforms, 11, identity); },
       "do not declare the uniform \"boneTransforms\\[11\\]\""},
  };
  for (const UndeclaredSet& c : cases) {
    SCOPED_TRACE(c.program);
    // Accepts any abnormal end whose output matches; unlike the EXPECT_EXIT tests, it does not fix
    // the status at 1.
    EXPECT_DEATH(c.set(), c.expected);
  }
}

struct MismatchedDeclaration {
  const char* what;
  std::function<void()> create;
  const char* expected;  // regular expression over standard error
};

TEST_F(ShaderProgramDeathTest, DeclarationsTheGlslDoesNotMatchStopTheRun) {
  // Builds from the real blur shaders every time, so the uniform list is the one thing that
  // differs between cases.
  const auto blurWith = [](std::initializer_list<render::UniformDeclaration> uniforms) {
    render::createShaderProgram(render::kBlurVertexFile, render::kBlurFragmentFile, uniforms);
  };
  // Same slot and name as the blur program's own uniform, with the type changed, so that the type
  // comparison is what has to catch it.
  constexpr render::Uniform<float> kFloatHorizontal{render::UniformSlot::kHorizontal, "horizontal",
                                                    render::UniformType::kFloat};
  // Each list holds a single mistake. The first keeps the valid "horizontal" beside "model", so
  // that "model" is the one entry to complain about.
  const MismatchedDeclaration cases[] = {
      {"not read", [&] { blurWith({render::kHorizontal, render::kModel}); },
       "Shader/blur.vert and Shader/blur.frag: \"model\" is declared but the program does not read it"},
      {"read after all", [&] { blurWith({{render::kHorizontal, render::UniformUse::kKnownUnused}}); },
       "\"horizontal\" is declared unused but the program reads it"},
      {"another type", [&] { blurWith({kFloatHorizontal}); },
       "\"horizontal\" is declared with another type than the program's"},
      {"twice", [&] { blurWith({render::kHorizontal, render::kHorizontal}); }, "\"horizontal\" is declared twice"},
  };
  for (const MismatchedDeclaration& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DEATH(c.create(), c.expected);
  }
}

struct BrokenSource {
  const char* file;
  const char* text;
  const char* expected;  // regular expression over standard error
};

TEST_F(ShaderProgramDeathTest, BrokenSourcesEndWithTheirMessageAndTheDriverLog) {
  // "[^\n]*" keeps the match on the first line of the driver's log. Log wording differs between
  // drivers, so the patterns ask for little of it: "error", nothing at all, or the name of the
  // unmatched input.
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
    // A fresh copy for each case. With a shared directory, the broken bloom.frag of the first case
    // would still be there when the second one tests bloom.vert.
    plinktest::TempDir dir;
    dir.copyShaders();
    // Written after the copy, so that the broken text is what the build reads.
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
