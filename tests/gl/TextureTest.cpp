// Textures: loading, binding to the unit a drawing chooses, the filter
// table of the sampling and mipmap toggles, and unreadable images.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "GlTestFiles.h"
#include "render/Texture.h"
#include "render/TextureUnits.h"

namespace {

namespace render = plinkastrovenor::render;
using render::Texture;

constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGreen = 0x00FF00FF;
constexpr uint32_t kBlue = 0x0000FFFF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// A Resources/ folder with a few images, made the working directory.
class TextureTest : public testing::Test {
 protected:
  void SetUp() override {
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

// Which texture unit is active and what is bound to its 2D target.
std::pair<GLint, GLuint> activeBinding() {
  GLint active = 0;
  GLint bound = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  return {active - GL_TEXTURE0, static_cast<GLuint>(bound)};
}

TEST_F(TextureTest, BindSelectsTheUnitTheDrawingChooses) {
  const Texture texture("white.png");
  for (const int32_t unit : {0, 3, 1}) {
    SCOPED_TRACE(unit);
    texture.bind(unit, 1, 0);
    EXPECT_EQ(activeBinding(), std::make_pair(unit, texture.handle()));
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glActiveTexture(GL_TEXTURE0);
}

// Textures no longer take a unit each for the run: a HUD rebuilt many times
// in one process, or more textures than the context has units, still bind.
TEST_F(TextureTest, MoreTexturesThanUnitsAllBind) {
  GLint units = 0;
  glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
  std::vector<std::unique_ptr<Texture>> textures;
  for (GLint i = 0; i <= units; ++i) {
    textures.push_back(std::make_unique<Texture>("white.png"));
  }
  for (const auto& texture : textures) {
    texture->bind(render::kColorTextureUnit, 0, 0);
    EXPECT_EQ(activeBinding(), std::make_pair(render::kColorTextureUnit, texture->handle()));
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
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
  // The one pixel of level 1 is the mean of the four, channel by channel.
  uint32_t mean = 0;
  glGetTexImage(GL_TEXTURE_2D, 1, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, &mean);
  EXPECT_EQ(mean, 0x808080FFu);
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
    texture.bind(render::kColorTextureUnit, c.sampling, c.mipmap);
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

TEST_F(TextureTest, ReleasingATextureDeletesIt) {
  auto texture = std::make_unique<Texture>("white.png");
  const GLuint handle = texture->handle();
  texture.reset();
  EXPECT_FALSE(glIsTexture(handle));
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
