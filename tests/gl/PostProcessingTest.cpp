// Bloom and motion blur over real targets: the composite keeps the scene
// outputs and reaches every pixel, F6 adds exactly the blur, the window
// shows the composite unchanged when motion blur is off or there is no boost,
// and a picture drawn at a smaller scale fills the window edge to edge.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "AppWorld.h"
#include "app/Window.h"
#include "core/RenderSettings.h"
#include "render/PostProcessing.h"
#include "render/RenderTargets.h"
#include "render/ShaderPrograms.h"

namespace {

namespace core = plinkastrovenor::core;

namespace render = plinkastrovenor::render;
namespace app = plinkastrovenor::app;
using plinktest::appWorld;

using Image = std::vector<glm::vec4>;

glm::vec3 toneMapped(const glm::vec3& color) { return glm::vec3(1.0f) - glm::exp(-color); }

// Post-processing as the world runs it: targets the size of the window,
// depth test on, default framebuffer bound.
class PostProcessingTest : public testing::Test {
 protected:
  void SetUp() override {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
  }
  void TearDown() override {
    glDisable(GL_DEPTH_TEST);
    glUseProgram(0);
    for (GLenum unit : {GL_TEXTURE3, GL_TEXTURE2, GL_TEXTURE1, GL_TEXTURE0}) {
      glActiveTexture(unit);
      glBindTexture(GL_TEXTURE_2D, 0);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }

  Image read(GLuint texture) const {
    Image image(pixelCount());
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, image.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return image;
  }
  void fill(GLuint texture, const Image& image) const {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_FLOAT, image.data());
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  void fill(GLuint texture, const glm::vec4& value) const {
    fill(texture, Image(pixelCount(), value));
  }
  Image readWindow() const {
    Image image(pixelCount());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_FLOAT, image.data());
    return image;
  }
  // Vertical stripes of lit colour, and a wall at window depth 0.99.
  void fillStripedScene() const {
    Image lit(pixelCount());
    for (size_t i = 0; i < lit.size(); ++i) {
      const float stripe = (i % static_cast<size_t>(width_)) % 4 < 2 ? 0.2f : 1.5f;
      lit[i] = glm::vec4(stripe, 0.5f, 0.1f, 1.0f);
    }
    fill(targets_.sceneTextures[0].id(), lit);
    fill(targets_.sceneTextures[1].id(), glm::vec4(0.0f));
    fill(targets_.sceneTextures[2].id(), glm::vec4(0.99f, 0.0f, 1.0f, 1.0f));
  }
  size_t pixelCount() const { return static_cast<size_t>(width_ * height_); }
  size_t at(int x, int y) const { return static_cast<size_t>(y * width_ + x); }

  const int width_ = appWorld().window.width;
  const int height_ = appWorld().window.height;
  std::unique_ptr<render::ShaderProgram> downsample_ = render::createBloomDownsampleProgram();
  std::unique_ptr<render::ShaderProgram> blur_ = render::createBlurProgram();
  std::unique_ptr<render::ShaderProgram> bloomFinal_ = render::createBloomFinalProgram();
  std::unique_ptr<render::ShaderProgram> motionBlur_ = render::createMotionBlurProgram();
  render::RenderTargets targets_{width_, height_, *bloomFinal_};
  core::RenderSettings settings_;
};

// Index of the first pixel where the images differ, or -1.
long firstDifference(const Image& a, const Image& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) {
      return static_cast<long>(i);
    }
  }
  return -1;
}

TEST_F(PostProcessingTest, CompositeKeepsTheSceneOutputsAndReachesEveryPixel) {
  fillStripedScene();
  fill(targets_.sceneTextures[1].id(), glm::vec4(0.25f, 0.0f, 0.0f, 1.0f));
  fill(targets_.sceneTextures[3].id(), glm::vec4(0.7f));
  // Geometry hugging the near plane over the left half: nearer than the
  // quad's own depth of 0.5.
  glBindFramebuffer(GL_FRAMEBUFFER, targets_.sceneFramebuffer.id());
  glClearDepth(1.0);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, width_ / 2, height_);
  glClearDepth(0.3);
  glClear(GL_DEPTH_BUFFER_BIT);
  glClearDepth(1.0);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  std::vector<Image> before;
  for (int i = 0; i < 3; ++i) {
    before.push_back(read(targets_.sceneTextures[static_cast<size_t>(i)].id()));
  }
  render::applyBloom(targets_, *downsample_, *blur_, *bloomFinal_, settings_);

  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(firstDifference(read(targets_.sceneTextures[static_cast<size_t>(i)].id()),
                              before[static_cast<size_t>(i)]),
              -1);
  }
  const Image composite = read(targets_.sceneTextures[3].id());
  for (int x : {1, 3, width_ / 2 - 2, width_ / 2 + 1, width_ - 2}) {
    SCOPED_TRACE(x);
    const size_t i = at(x, height_ / 2);
    const glm::vec3 expected = toneMapped(glm::vec3(before[0][i]) + glm::vec3(0.25f, 0.0f, 0.0f));
    EXPECT_NEAR(composite[i].r, expected.r, 2e-3f);
    EXPECT_NEAR(composite[i].g, expected.g, 2e-3f);
  }
  GLint drawBuffer = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, targets_.sceneFramebuffer.id());
  glGetIntegerv(GL_DRAW_BUFFER0, &drawBuffer);
  EXPECT_EQ(drawBuffer, GL_COLOR_ATTACHMENT0) << "the scene's outputs back for the next frame";
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_TRUE);
}

// The scene pass leaves mesh textures on units 1 and up. With F6 off the
// composite must add nothing, not whatever mesh texture unit 1 still holds.
TEST_F(PostProcessingTest, BloomToggleAddsExactlyTheBlurredBrightPart) {
  fill(targets_.sceneTextures[0].id(), glm::vec4(0.5f, 0.25f, 0.0f, 1.0f));
  fill(targets_.sceneTextures[1].id(), glm::vec4(2.0f, 0.0f, 1.0f, 1.0f));
  GLuint meshTexture = 0;
  glGenTextures(1, &meshTexture);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, meshTexture);
  const unsigned char white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);

  const struct {
    bool showBloom;
    glm::vec3 added;
  } cases[] = {{true, {2.0f, 0.0f, 1.0f}}, {false, {0.0f, 0.0f, 0.0f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.showBloom);
    settings_.bloom = c.showBloom;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, meshTexture);
    render::applyBloom(targets_, *downsample_, *blur_, *bloomFinal_, settings_);

    const glm::vec4 out = read(targets_.sceneTextures[3].id())[at(width_ / 2, height_ / 2)];
    const glm::vec3 expected = toneMapped(glm::vec3(0.5f, 0.25f, 0.0f) + c.added);
    EXPECT_NEAR(out.r, expected.r, 2e-3f);
    EXPECT_NEAR(out.g, expected.g, 2e-3f);
    EXPECT_NEAR(out.b, expected.b, 2e-3f);
  }
  glDeleteTextures(1, &meshTexture);
}

// The glow of a single bright texel as the composite adds it to the
// picture: centred, the same along both axes, falling off steadily (no
// rings or bands), still visible a dozen pixels out, and the same on every
// frame from the first.
TEST_F(PostProcessingTest, BloomSpreadsABrightTexelIntoAWideSmoothSymmetricGlow) {
  const glm::ivec2 centre(width_ / 2, height_ / 2);
  Image bright(pixelCount(), glm::vec4(0.0f));
  // Bright enough for a clear glow, dim enough that the composite's curve
  // keeps it well apart from white.
  bright[at(centre.x, centre.y)] = glm::vec4(200.0f, 200.0f, 200.0f, 1.0f);
  fill(targets_.sceneTextures[1].id(), bright);
  fill(targets_.sceneTextures[0].id(), glm::vec4(0.0f));
  render::applyBloom(targets_, *downsample_, *blur_, *bloomFinal_, settings_);
  // The glow added to a black scene, undone from the composite's curve.
  const Image composite = read(targets_.sceneTextures[3].id());
  Image glow(composite.size());
  std::transform(composite.begin(), composite.end(), glow.begin(),
                 [](const glm::vec4& c) { return glm::vec4(-glm::log(glm::vec3(1.0f) - glm::vec3(c)), 1.0f); });

  const auto value = [&](int dx, int dy) { return glow[at(centre.x + dx, centre.y + dy)].r; };
  const float peak = value(0, 0);
  ASSERT_GT(peak, 0.0f);
  const int reach = std::min(40, std::min(width_, height_) / 2 - 1);
  // The blur runs at half size, on texels centred between two pixels, so a
  // bright pixel's glow leans towards its pair by up to about half a
  // percent of the peak on the diagonals; beyond that, half-float rounding.
  const float symmetry = 1e-2f * peak;
  const float rounding = 2e-5f * peak;
  for (int d = 1; d <= reach; ++d) {
    SCOPED_TRACE(testing::Message() << "distance " << d);
    const float along[] = {value(d, 0), value(-d, 0), value(0, d), value(0, -d)};
    const float nearer[] = {value(d - 1, 0), value(1 - d, 0), value(0, d - 1), value(0, 1 - d)};
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(along[i], along[0], symmetry) << "direction " << i;
      EXPECT_LE(along[i], nearer[i] + rounding) << "direction " << i;
    }
    EXPECT_NEAR(value(d, d), value(-d, -d), symmetry);
    EXPECT_NEAR(value(d, -d), value(-d, d), symmetry);
  }
  for (const glm::ivec2& direction : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
    const glm::ivec2 out = direction * 12;
    EXPECT_GE(value(out.x, out.y), peak / 255.0f) << "twelve texels out along " << direction.x << "," << direction.y;
  }
  // Gaussian-like: the row through the centre, as a share of its sum, stays
  // within a tenth of its peak of the Gaussian with the same variance (a
  // terraced or ringing kernel strays further).
  double sum = 0.0;
  double moment = 0.0;
  for (int d = -reach; d <= reach; ++d) {
    sum += value(d, 0);
    moment += static_cast<double>(d) * d * value(d, 0);
  }
  const double variance = moment / sum;
  double gaussianSum = 0.0;
  for (int d = -reach; d <= reach; ++d) {
    gaussianSum += std::exp(-d * d / (2.0 * variance));
  }
  for (int d = 0; d <= reach; ++d) {
    const double gaussian = std::exp(-d * d / (2.0 * variance)) / gaussianSum;
    EXPECT_NEAR(value(d, 0) / sum, gaussian, 0.1 * peak / sum) << "distance " << d;
  }

  // The next frame, and a frame on fresh targets, glow alike.
  render::applyBloom(targets_, *downsample_, *blur_, *bloomFinal_, settings_);
  EXPECT_EQ(firstDifference(read(targets_.sceneTextures[3].id()), composite), -1);
  const render::RenderTargets fresh(width_, height_, *bloomFinal_);
  fill(fresh.sceneTextures[1].id(), bright);
  fill(fresh.sceneTextures[0].id(), glm::vec4(0.0f));
  render::applyBloom(fresh, *downsample_, *blur_, *bloomFinal_, settings_);
  EXPECT_EQ(firstDifference(read(fresh.sceneTextures[3].id()), composite), -1);
}

TEST_F(PostProcessingTest, MotionBlurSettingsFollowBoostAndToggle) {
  const struct {
    bool showMotionBlur;
    float boost;
    int32_t numSamples;
    float strength;
  } cases[] = {
      {true, 0.0f, 1, 0.0f}, {true, 0.5f, 4, 0.025f}, {true, 1.0f, 7, 0.05f},
      {false, 0.0f, 1, 0.1f}, {false, 1.0f, 1, 0.1f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.showMotionBlur << " " << c.boost);
    settings_.motionBlur = c.showMotionBlur;
    render::applyMotionBlur(targets_, *motionBlur_, glm::mat4(1.0f), glm::mat4(1.0f), settings_, c.boost);
    GLint samples = 0;
    GLfloat strength = -1.0f;
    glGetUniformiv(motionBlur_->program(), glGetUniformLocation(motionBlur_->program(), "numSamples"),
                   &samples);
    glGetUniformfv(motionBlur_->program(), glGetUniformLocation(motionBlur_->program(), "strength"),
                   &strength);
    EXPECT_EQ(samples, c.numSamples);
    EXPECT_FLOAT_EQ(strength, c.strength);
  }
}

// A camera that moved sideways since the last frame, as the blur tests see it.
glm::mat4 sidewaysPrevious(float units) {
  const glm::mat4 projection = glm::perspective(0.7853982f, 4.0f / 3.0f, 0.1f, 100.0f);
  return projection * glm::translate(glm::mat4(1.0f), glm::vec3(units, 0, 0));
}
glm::mat4 currentInverse() {
  return glm::inverse(glm::perspective(0.7853982f, 4.0f / 3.0f, 0.1f, 100.0f));
}

// The player's ship flies with the camera: under full boost its pixels stay
// as they are and the streaking world around it takes nothing from them.
TEST_F(PostProcessingTest, PlayersShipStaysSharpWhileTheWorldAroundItStreaks) {
  fillStripedScene();
  Image lit = read(targets_.sceneTextures[0].id());
  Image info = read(targets_.sceneTextures[2].id());
  const int half = 20;
  const glm::ivec2 centre(width_ / 2, height_ / 2);
  const auto onShip = [&](int x, int y) {
    return std::abs(x - centre.x) < half && std::abs(y - centre.y) < half;
  };
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (onShip(x, y)) {
        // Marked as the scene programs mark the ship: alpha 0 in the lit
        // colour, 2 in the depth information.
        lit[at(x, y)] = glm::vec4(0.0f, 0.0f, 2.0f, 0.0f);
        info[at(x, y)] = glm::vec4(0.5f, 0.0f, 2.0f, 1.0f);
      }
    }
  }
  fill(targets_.sceneTextures[0].id(), lit);
  fill(targets_.sceneTextures[2].id(), info);
  render::applyBloom(targets_, *downsample_, *blur_, *bloomFinal_, settings_);

  // Contrast across the ship's left and right edges, one pixel either side.
  const auto edgeContrast = [&](const Image& window) {
    float sum = 0.0f;
    for (int y = centre.y - half + 2; y < centre.y + half - 2; ++y) {
      for (const int inside : {centre.x - half + 1, centre.x + half - 1}) {
        const int outside = inside < centre.x ? inside - 1 : inside + 1;
        sum += glm::length(glm::vec3(window[at(inside, y)]) - glm::vec3(window[at(outside, y)]));
      }
    }
    return sum;
  };
  settings_.motionBlur = false;
  render::applyMotionBlur(targets_, *motionBlur_, currentInverse(), sidewaysPrevious(0.3f), settings_, 1.0f);
  const Image still = readWindow();
  settings_.motionBlur = true;
  render::applyMotionBlur(targets_, *motionBlur_, currentInverse(), sidewaysPrevious(0.3f), settings_, 1.0f);
  const Image blurred = readWindow();

  EXPECT_GE(edgeContrast(blurred), 0.75f * edgeContrast(still));
  float worldChange = 0.0f;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const size_t i = at(x, y);
      if (onShip(x, y)) {
        ASSERT_NEAR(blurred[i].b, still[i].b, 1.0f / 255.0f) << "ship pixel " << x << "," << y;
      } else if (std::abs(x - centre.x) < half + 4 && std::abs(y - centre.y) < half + 4) {
        ASSERT_LT(blurred[i].b, still[i].b + 0.02f) << "ship colour smeared to " << x << "," << y;
      } else {
        worldChange = std::max(worldChange, std::abs(blurred[i].r - still[i].r));
      }
    }
  }
  EXPECT_GT(worldChange, 0.1f) << "the world around the ship still streaks";
}

// At a few frames a second the camera moves far between two frames. The
// samples must still join up into one streak behind a thin bright line,
// not show it as a row of separate copies.
TEST_F(PostProcessingTest, LongMotionGivesOneContinuousStreakBehindAThinLine) {
  Image lit(pixelCount(), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
  const int line = width_ / 2;
  for (int y = 0; y < height_; ++y) {
    lit[at(line, y)] = glm::vec4(3.0f, 3.0f, 3.0f, 1.0f);
  }
  fill(targets_.sceneTextures[0].id(), lit);
  fill(targets_.sceneTextures[1].id(), glm::vec4(0.0f));
  fill(targets_.sceneTextures[2].id(), glm::vec4(0.99f, 0.0f, 1.0f, 1.0f));
  render::applyBloom(targets_, *downsample_, *blur_, *bloomFinal_, settings_);
  settings_.motionBlur = true;
  for (const float units : {0.2f, 0.5f, 3.0f}) {
    SCOPED_TRACE(units);
    render::applyMotionBlur(targets_, *motionBlur_, currentInverse(), sidewaysPrevious(units), settings_, 1.0f);
    const Image window = readWindow();
    const int y = height_ / 2;
    float brightest = 0.0f;
    for (int x = 0; x < width_; ++x) {
      brightest = std::max(brightest, window[at(x, y)].r);
    }
    // The streak's body runs from the first to the last pixel at half the
    // brightest or more; its faint tails fall off outside it.
    int first = -1;
    int last = -1;
    int streak = 0;
    for (int x = 0; x < width_; ++x) {
      if (window[at(x, y)].r >= 0.5f * brightest) {
        first = first < 0 ? x : first;
        last = x;
      }
      streak += window[at(x, y)].r > 2.0f / 255.0f ? 1 : 0;
    }
    ASSERT_GE(first, 0);
    EXPECT_GT(last - first, 2) << "smeared";
    EXPECT_LE(streak, 13) << "no farther than the samples can cover";
    for (int x = first; x <= last; ++x) {
      EXPECT_GE(window[at(x, y)].r, 0.3f * brightest) << "gap at " << x;
    }
  }
}

TEST_F(PostProcessingTest, WindowShowsTheCompositeUnlessMotionBlurHasBoostToWorkWith) {
  fillStripedScene();
  render::applyBloom(targets_, *downsample_, *blur_, *bloomFinal_, settings_);
  const Image composite = read(targets_.sceneTextures[3].id());

  // The camera moved sideways since the last frame: plenty to smear.
  const glm::mat4 projection = glm::perspective(0.7853982f, 4.0f / 3.0f, 0.1f, 100.0f);
  const glm::mat4 previous = projection * glm::translate(glm::mat4(1.0f), glm::vec3(0.3f, 0, 0));
  const struct {
    bool showMotionBlur;
    float boost;
    bool smeared;
  } cases[] = {{false, 1.0f, false}, {true, 0.0f, false}, {true, 1.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.showMotionBlur << " " << c.boost);
    settings_.motionBlur = c.showMotionBlur;
    render::applyMotionBlur(targets_, *motionBlur_, glm::inverse(projection), previous, settings_, c.boost);
    const Image window = readWindow();

    float largest = 0.0f;
    for (size_t i = 0; i < window.size(); ++i) {
      largest = std::max(largest, std::abs(window[i].r - composite[i].r));
      largest = std::max(largest, std::abs(window[i].g - composite[i].g));
    }
    if (c.smeared) {
      EXPECT_GT(largest, 0.1f);
    } else {
      EXPECT_LE(largest, 1.0f / 255.0f) << "the window is 8 bits per channel";
    }
  }
}

// A picture at half the window's size, scaled up: its edge columns reach
// the window's edges unmixed with the far side, the middle is its own, and
// the window's depth stays cleared for the HUD.
TEST_F(PostProcessingTest, UpscaleFillsTheWindowFromEdgeToEdge) {
  const int w = width_ / 2;
  const int h = height_ / 2;
  const render::RenderTargets small(w, h, *bloomFinal_, true);
  Image picture(static_cast<size_t>(w * h), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  for (int y = 0; y < h; ++y) {
    picture[static_cast<size_t>(y * w)] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    picture[static_cast<size_t>(y * w + w - 1)] = glm::vec4(1.0f);
  }
  glBindTexture(GL_TEXTURE_2D, small.upscaleTexture.id());
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_FLOAT, picture.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  glViewport(0, 0, w, h);

  const auto upscale = render::createUpscaleProgram();
  render::upscaleToWindow(small, *upscale, width_, height_);
  const Image window = readWindow();
  const int y = height_ / 2;
  EXPECT_EQ(window[at(0, y)], glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(window[at(width_ - 1, y)], glm::vec4(1.0f));
  EXPECT_NEAR(window[at(width_ / 2, y)].r, 0.5f, 1.0f / 255.0f);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, width_, height_}));
  float depth = 0.0f;
  glReadPixels(width_ / 2, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  EXPECT_EQ(depth, 1.0f);
}

}  // namespace
