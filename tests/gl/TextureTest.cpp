// Textures: one unit each in creation order, the filter table of the
// sampling and mipmap toggles, the cache, and unreadable images.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GlTestFiles.h"
#include "render/ShaderPrograms.h"
#include "render/Texture.h"

namespace {

namespace render = plinkastrovenor::render;
using render::Texture;

constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGreen = 0x00FF00FF;
constexpr uint32_t kBlue = 0x0000FFFF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// A Resources/ folder with a few images, made the working directory; the
// texture counter starts from 0 as in a fresh run.
class TextureTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(render::textureUnits.empty()) << "a texture of another test is still alive";
    render::textureCount = 0;
    dir_.writePng("Resources/white.png", 1, 1, {kWhite});
    // Top row red, green; bottom row blue, white.
    dir_.writePng("Resources/textures/sub/quad.png", 2, 2, {kRed, kGreen, kBlue, kWhite});
    dir_.write("Resources/broken.png", "not an image at all");
    dir_.copyShaders();
    cwd_ = std::make_unique<plinktest::ScopedWorkingDirectory>(dir_.path());
  }
  void TearDown() override {
    cwd_.reset();
    glActiveTexture(GL_TEXTURE0);
  }

  plinktest::TempDir dir_;
  std::unique_ptr<plinktest::ScopedWorkingDirectory> cwd_;
};

GLint colorTextureUniform(GLuint program) {
  GLint value = -1;
  glGetUniformiv(program, glGetUniformLocation(program, "colorTexture"), &value);
  return value;
}

TEST_F(TextureTest, UnitsFollowCreationOrderAndReachTheSampler) {
  const auto program = render::createTextureProgram();
  program->use();
  std::vector<std::unique_ptr<Texture>> textures;
  for (int i = 0; i < 3; ++i) {
    textures.push_back(std::make_unique<Texture>("white.png"));
  }
  EXPECT_EQ(render::textureCount, 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Texture& texture = *textures[static_cast<size_t>(i)];
    EXPECT_EQ(render::textureUnits.at(static_cast<int32_t>(texture.handle())), i + 1);
    texture.bind(program->program(), 1, 0);
    EXPECT_EQ(colorTextureUniform(program->program()), i + 1);
    GLint active = 0;
    GLint bound = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(active, GL_TEXTURE0 + i + 1);
    EXPECT_EQ(static_cast<GLuint>(bound), texture.handle());
  }
  glUseProgram(0);
}

TEST_F(TextureTest, LoadsBelowResourcesWithRowsAndChannelsInPlace) {
  const Texture texture("textures/sub/quad.png");
  EXPECT_EQ(texture.path, "textures/sub/quad.png");
  glBindTexture(GL_TEXTURE_2D, texture.handle());
  GLint minFilter = 0;
  GLint magFilter = 0;
  GLint level1Width = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &level1Width);
  EXPECT_EQ(minFilter, GL_LINEAR);
  EXPECT_EQ(magFilter, GL_LINEAR);
  EXPECT_EQ(level1Width, 1) << "the mipmap chain was not generated";
  // GL rows run bottom first: the image's bottom row (blue, white) is row 0.
  uint32_t pixels[4] = {};
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, pixels);
  EXPECT_EQ(pixels[0], kBlue);
  EXPECT_EQ(pixels[1], kWhite);
  EXPECT_EQ(pixels[2], kRed);
  EXPECT_EQ(pixels[3], kGreen);
  glBindTexture(GL_TEXTURE_2D, 0);
}

struct FilterCase {
  uint32_t sampling;
  uint32_t mipmap;
  GLint minFilter;
  GLint magFilter;
};

TEST_F(TextureTest, BindAppliesTheFilterTable) {
  const FilterCase cases[] = {
      {1, 0, GL_LINEAR, GL_LINEAR},  // start values
      {1, 1, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR},    // F5 once
      {0, 1, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},  // then F4
      {0, 2, GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST},
      {1, 2, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},
      {0, 0, GL_NEAREST, GL_NEAREST},  // the HUD's draw
      {5, 9, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},  // any other value: linear, mode 2
  };
  const Texture texture("white.png");
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "sampling " << c.sampling << ", mipmap " << c.mipmap);
    texture.bind(render::kNoProgram, c.sampling, c.mipmap);
    // Bound somewhere else meanwhile: the filters are the texture's own state.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.handle());
    GLint minFilter = 0;
    GLint magFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(minFilter, c.minFilter);
    EXPECT_EQ(magFilter, c.magFilter);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureTest, TextureTheCacheDoesNotKnowBindsNothing) {
  const auto program = render::createTextureProgram();
  program->use();
  const Texture texture("white.png");
  render::textureUnits.erase(static_cast<int32_t>(texture.handle()));
  glUniform1i(glGetUniformLocation(program->program(), "colorTexture"), 7);
  glActiveTexture(GL_TEXTURE5);
  glBindTexture(GL_TEXTURE_2D, 0);

  texture.bind(program->program(), 0, 2);

  GLint active = 0;
  GLint bound = -1;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(active, GL_TEXTURE5);
  EXPECT_EQ(bound, 0);
  EXPECT_EQ(colorTextureUniform(program->program()), 7);
  glBindTexture(GL_TEXTURE_2D, texture.handle());
  GLint minFilter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  EXPECT_EQ(minFilter, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
}

TEST_F(TextureTest, ReleasingATextureLeavesTheCache) {
  auto texture = std::make_unique<Texture>("white.png");
  const auto handle = static_cast<int32_t>(texture->handle());
  texture.reset();
  EXPECT_EQ(render::textureUnits.count(handle), 0u);
  EXPECT_FALSE(glIsTexture(static_cast<GLuint>(handle)));
}

TEST_F(TextureTest, StaleCacheEntryIsReportedAndReplaced) {
  // A cache entry for the name the driver hands out next, as one left behind
  // by a texture deleted without telling the cache.
  GLuint probe = 0;
  glGenTextures(1, &probe);
  glDeleteTextures(1, &probe);
  const auto next = static_cast<int32_t>(probe + 1);
  render::textureUnits[next] = 42;
  testing::internal::CaptureStdout();
  const Texture texture("white.png");
  const std::string out = testing::internal::GetCapturedStdout();
  if (static_cast<int32_t>(texture.handle()) != next) {
    render::textureUnits.erase(next);
    GTEST_SKIP() << "the driver handed out an unexpected name";
  }
  EXPECT_EQ(out, "Trying to put same handle into map twice!\n");
  EXPECT_EQ(render::textureUnits.at(next), 1);
}

class TextureDeathTest : public TextureTest {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TextureTest::SetUp();
  }
};

TEST_F(TextureDeathTest, UnreadableImageEndsTheRun) {
  for (const char* path : {"missing.png", "broken.png", "white.png/"}) {
    SCOPED_TRACE(path);
    EXPECT_EXIT(
        {
          plinktest::prepareDeathTestStreams();
          const Texture texture(path);
        },
        testing::ExitedWithCode(1),
        // First the file and the reason, then the game's own line.
        std::string("^\\[Texture\\] Couldn't load Resources/") + path + ": [^\n]+\n\\[Texture\\] Couldn't load file\\.\n");
  }
}

}  // namespace
