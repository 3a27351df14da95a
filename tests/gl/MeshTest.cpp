// Meshes drawn into a small framebuffer and read back: triangles with every
// attribute the program has, index pairs as lines in the wireframe mode.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "GlTestFiles.h"
#include "assets/Mesh.h"
#include "render/ShaderPrograms.h"
#include "render/Texture.h"
#include "render/TextureUnits.h"

namespace {

namespace core = plinkastrovenor::core;
namespace render = plinkastrovenor::render;
using plinkastrovenor::assets::Mesh;

// Clip coordinate c lands at (c + 1) * 16 pixels, counted from the bottom left. The triangle's
// corners at -0.8 and 0.8 are therefore at 3.2 and 28.8, and the pixels the tests read follow from
// that.
constexpr int kSize = 32;
// Pixels compare as red, green, blue, alpha from the highest byte down, so this is opaque black,
// what clear() with three zeros leaves.
constexpr uint32_t kBackground = 0x000000FF;

// Declares no normal, colour or texture coordinate, so a program built from it lacks attributes
// the mesh has data for.
const char* const kPositionOnlyVertex =
    "#version 430 core\nin vec3 position;\n"
    "void main() { gl_Position = vec4(position, 1.0); }\n";
const char* const kPositionNormalVertex =
    "#version 430 core\nin vec3 position;\nin vec3 normal;\nout vec3 n;\n"
    "void main() { n = normal; gl_Position = vec4(position, 1.0); }\n";
const char* const kYellowFragment =
    "#version 430 core\nout vec4 c;\nvoid main() { c = vec4(1.0, 1.0, 0.0, 1.0); }\n";
const char* const kNormalFragment =
    "#version 430 core\nin vec3 n;\nout vec4 c;\nvoid main() { c = vec4(n, 1.0); }\n";

// The lower-left half of the target: (-0.8,-0.8), (0.8,-0.8), (-0.8,0.8).
std::unique_ptr<Mesh> triangle(const glm::vec3& color, std::vector<render::Texture*> textures) {
  // The lists go in as indices, positions, normals, colours, texture coordinates, textures. Three
  // of them are vectors of vec3, so swapping two still compiles. The textures are plain pointers
  // whose owner stays with the caller.
  return std::make_unique<Mesh>(
      std::vector<uint32_t>{0, 1, 2},
      std::vector<glm::vec3>{{-0.8f, -0.8f, 0.0f}, {0.8f, -0.8f, 0.0f}, {-0.8f, 0.8f, 0.0f}},
      std::vector<glm::vec3>(3, glm::vec3(0.0f, 0.0f, 1.0f)), std::vector<glm::vec3>(3, color),
      std::vector<glm::vec2>(3, glm::vec2(0.5f, 0.5f)), std::move(textures));
}

// Settings that draw in the render mode with the texture sampling and mipmap
// mode given.
core::RenderSettings drawnAs(core::RenderMode mode, int32_t textureSampling, int32_t mipMapping) {
  core::RenderSettings settings;
  settings.renderMode = mode;
  settings.textureSampling = textureSampling;
  settings.mipMapping = mipMapping;
  return settings;
}

class MeshTest : public testing::Test {
 protected:
  // The files have to exist before the texture is made, and the working directory has to be
  // changed first as well, because "white.png" and the shader paths are relative.
  void SetUp() override {
    dir_.writePng("Resources/white.png", 1, 1, {0xFFFFFFFF});
    dir_.write("Shader/position.vert", kPositionOnlyVertex);
    dir_.write("Shader/position_normal.vert", kPositionNormalVertex);
    dir_.write("Shader/yellow.frag", kYellowFragment);
    dir_.write("Shader/normal.frag", kNormalFragment);
    dir_.copyShaders();
    cwd_ = std::make_unique<plinktest::ScopedWorkingDirectory>(dir_.path());
    white_ = std::make_unique<render::Texture>("white.png");
    target_ = std::make_unique<plinktest::TestFramebuffer>(kSize, kSize);
    target_->clear(0.0f, 0.0f, 0.0f);
    // Reading the error also clears it, so one raised during the setup is not blamed on the test's
    // own draw.
    glGetError();
  }
  void TearDown() override {
    // Textures and framebuffer go first, then the working directory is left before dir_ is
    // destroyed. The program and active unit are reset because they are context state that would
    // outlast the test.
    target_.reset();
    white_.reset();
    cwd_.reset();
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
  }

  // The HUD's program with identity matrices and no colour change.
  std::unique_ptr<render::ShaderProgram> textureProgram() const {
    // The program is still current on return, and the tests need that: draw() gets only the
    // attributes and settings. Identity matrices make the mesh positions clip coordinates.
    auto program = render::createTextureProgram();
    program->use();
    program->set(render::kModel, glm::mat4(1.0f));
    program->set(render::kViewProject, glm::mat4(1.0f));
    program->set(render::kColorChange, glm::vec3(0.0f));
    return program;
  }

  // Declared first so that it is destroyed last, after everything that was made from its files.
  plinktest::TempDir dir_;
  std::unique_ptr<plinktest::ScopedWorkingDirectory> cwd_;
  std::unique_ptr<render::Texture> white_;
  std::unique_ptr<plinktest::TestFramebuffer> target_;
};

TEST_F(MeshTest, ColouredTextureTriangleAppears) {
  const auto program = textureProgram();
  const auto mesh = triangle(glm::vec3(1.0f, 0.0f, 0.0f), {white_.get()});
  mesh->draw(program->attributes(), drawnAs(core::RenderMode::kLit, 0, 0));

  // Pixel 8 has its centre at 8.5 / 16 - 1 = -0.47, and the long edge is x + y = 0: -0.94 is
  // inside. Pixel 28 is at 0.78 on both axes, so 1.56 is outside.
  EXPECT_EQ(target_->pixel(8, 8), 0xFF0000FFu);                  // inside
  EXPECT_EQ(target_->pixel(kSize - 4, kSize - 4), kBackground);  // the other half
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  // The texture's unit is emptied again after the draw.
  const int32_t unit = render::kColorTextureUnit;
  GLint active = 0;
  GLint bound = -1;
  // The binding query below answers for the active unit only, so its 0 means something only if
  // this one is the colour unit. The start value -1 cannot pass for an empty binding.
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(active, GL_TEXTURE0 + unit);
  EXPECT_EQ(bound, 0);
}

// The change is added, and lifts the mesh colour towards white by 0.35 of
// its largest component: the menu's selected entry reads brighter as well
// as bluer. Red (1, 0, 0) with (0, 0, 1) becomes (1, 0.35, 1).
TEST_F(MeshTest, ColorChangeAddsToTheMeshColourAndLiftsIt) {
  const auto program = textureProgram();
  // The lift scales with the change, so a zero change leaves pure red. With blue 1, green becomes
  // 0.35 * 255 = 89 = 0x59, and red at 1.35 is clamped to 0xFF.
  const struct {
    glm::vec3 change;
    uint32_t pixel;
  } cases[] = {{glm::vec3(0.0f), 0xFF0000FFu}, {glm::vec3(0.0f, 0.0f, 1.0f), 0xFF59FFFFu}};
  for (const auto& c : cases) {
    target_->clear(0.0f, 0.0f, 0.0f);
    program->set(render::kColorChange, c.change);
    // The mesh is a temporary that lives to the end of this statement, long enough for the draw.
    triangle(glm::vec3(1.0f, 0.0f, 0.0f), {white_.get()})->draw(program->attributes(), drawnAs(core::RenderMode::kLit, 0, 0));
    EXPECT_EQ(target_->pixel(8, 8), c.pixel) << c.change.b;
  }
}

TEST_F(MeshTest, WireframeModeJoinsIndexPairsOnly) {
  const auto program = render::createWireframeProgram();
  program->use();
  program->set(render::kViewProject, glm::mat4(1.0f));
  program->set(render::kModel, glm::mat4(1.0f));
  // Three indices: one line from the first to the second vertex along the
  // bottom edge; the third index has no partner.
  triangle(glm::vec3(1.0f), {white_.get()})->draw(program->attributes(), drawnAs(core::RenderMode::kWireframe, 1, 0));

  // The edge at y = -0.8 crosses row 3, and column 16 is midway between its ends at 3.2 and 28.8.
  const uint32_t bottomEdge = target_->pixel(kSize / 2, 3);
  EXPECT_NE(bottomEdge, kBackground);
  // The shift drops alpha, so only the colour is compared.
  EXPECT_EQ(bottomEdge >> 8, 0x40FF73u) << "the wireframe line colour";
  EXPECT_EQ(target_->pixel(8, 8), kBackground) << "no filled triangle";
  // Column 3 holds the left edge, from the third vertex back to the first, which a line loop would
  // have drawn.
  EXPECT_EQ(target_->pixel(3, kSize / 2), kBackground) << "no closing edge";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

struct PartialProgram {
  const char* vertexFile;
  const char* fragmentFile;
  uint32_t expected;
};

// Attributes the program lacks must be skipped without a GL error, while the others still arrive.
// The second case shows the normal (0, 0, 1) as blue; the mesh's red would mean that colours were
// fed in its place.
TEST_F(MeshTest, ProgramWithoutSomeAttributesStillDraws) {
  const PartialProgram cases[] = {
      {"Shader/position.vert", "Shader/yellow.frag", 0xFFFF00FF},
      {"Shader/position_normal.vert", "Shader/normal.frag", 0x0000FFFF},
  };
  for (const PartialProgram& c : cases) {
    SCOPED_TRACE(c.vertexFile);
    target_->clear(0.0f, 0.0f, 0.0f);
    const auto program = render::createShaderProgram(c.vertexFile, c.fragmentFile, {});
    program->use();
    triangle(glm::vec3(1.0f, 0.0f, 0.0f), {white_.get()})->draw(program->attributes(), drawnAs(core::RenderMode::kLit, 1, 0));
    EXPECT_EQ(target_->pixel(8, 8), c.expected);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

// Units are shared between passes: a mesh without a texture must not read
// whatever an earlier pass left on the colour texture's unit.
TEST_F(MeshTest, MeshWithoutTexturesReadsAnEmptyUnit) {
  const auto program = textureProgram();
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(render::kColorTextureUnit));
  glBindTexture(GL_TEXTURE_2D, white_->handle());
  // This filter needs no mipmap levels, so the leftover texture is complete and would read white.
  // An incomplete one reads black, just like an empty unit, and would hide the mistake.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  // Black lifted by 0.35 plus the blue change; white would be all ones.
  program->set(render::kColorChange, glm::vec3(0.0f, 0.0f, 1.0f));
  // The mesh itself is white, so the black under the lift can come only from the sampled texture.
  triangle(glm::vec3(1.0f), {})->draw(program->attributes(), drawnAs(core::RenderMode::kLit, 0, 0));
  EXPECT_EQ(target_->pixel(8, 8), 0x5959FFFFu);
  GLint bound = -1;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(bound, 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(MeshTest, EmptyMeshDrawsNothingWithoutError) {
  const auto program = textureProgram();
  const Mesh empty({}, {}, {}, {}, {}, {});
  // The target is not cleared between the modes, so the one pixel check afterwards covers both.
  for (const core::RenderMode mode : {core::RenderMode::kLit, core::RenderMode::kWireframe}) {
    empty.draw(program->attributes(), drawnAs(mode, 1, 2));
  }
  EXPECT_EQ(target_->pixel(8, 8), kBackground);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(MeshTest, BuffersHoldTheListsInTheirOwnBuffers) {
  const auto mesh = triangle(glm::vec3(0.25f, 0.5f, 0.75f), {});
  // Three 4-byte indices make 12 bytes, three vec3 of 12 bytes make 36, three vec2 of 8 make 24. A
  // larger size would mean padding or lists sharing a buffer.
  const struct {
    GLuint buffer;
    GLint bytes;
  } expected[] = {{mesh->indexBuffer.id(), 12},
                  {mesh->positionBuffer.id(), 36},
                  {mesh->normalBuffer.id(), 36},
                  {mesh->colorBuffer.id(), 36},
                  {mesh->texCoordBuffer.id(), 24}};
  for (const auto& e : expected) {
    // The copy target takes any buffer and, unlike the element array target, does not change a
    // vertex array's state.
    glBindBuffer(GL_COPY_READ_BUFFER, e.buffer);
    GLint size = 0;
    glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, e.bytes);
  }
  glm::vec3 color(0.0f);
  glBindBuffer(GL_COPY_READ_BUFFER, mesh->colorBuffer.id());
  // Offset 24 skips two colours of 12 bytes, so this reads the third vertex's, which also shows
  // that the list is tightly packed.
  glGetBufferSubData(GL_COPY_READ_BUFFER, 24, 12, &color);
  EXPECT_EQ(color, glm::vec3(0.25f, 0.5f, 0.75f));
  glBindBuffer(GL_COPY_READ_BUFFER, 0);
}

}  // namespace
