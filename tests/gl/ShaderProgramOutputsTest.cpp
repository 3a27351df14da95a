// What the shipped shaders write: the three scene outputs with their depth
// encoding, the bloom blur's weights, the composite writing location 3 alone and
// the motion blur's plain copy.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "GlTestFiles.h"
#include "assets/Mesh.h"
#include "render/ShaderProgram.h"
#include "render/ShaderPrograms.h"
#include "render/Texture.h"

namespace {

namespace core = plinkastrovenor::core;
namespace render = plinkastrovenor::render;
using plinkastrovenor::assets::Mesh;

constexpr int kSize = 16;

GLuint floatTexture(const std::vector<glm::vec4>* pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, kSize, kSize, 0, GL_RGBA, GL_FLOAT,
               pixels ? pixels->data() : nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

// A scene-like target: four RGBA16F attachments and a depth buffer.
class SceneTarget {
 public:
  SceneTarget() {
    glGetIntegerv(GL_VIEWPORT, savedViewport_.data());
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    for (int i = 0; i < 4; ++i) {
      textures[static_cast<size_t>(i)] = floatTexture(nullptr);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i),
                             GL_TEXTURE_2D, textures[static_cast<size_t>(i)], 0);
    }
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, kSize, kSize);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum buffers[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT2,
                              GL_COLOR_ATTACHMENT3};
    glDrawBuffers(4, buffers);
    glViewport(0, 0, kSize, kSize);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
  }
  ~SceneTarget() {
    glDisable(GL_DEPTH_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(savedViewport_[0], savedViewport_[1], savedViewport_[2], savedViewport_[3]);
    glDeleteTextures(4, textures.data());
    glDeleteRenderbuffers(1, &depth_);
    glDeleteFramebuffers(1, &framebuffer);
  }
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  glm::vec4 read(int attachment, int x, int y) const {
    glm::vec4 value(0.0f);
    glReadBuffer(GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(attachment));
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, &value);
    return value;
  }
  float depthAt(int x, int y) const {
    float value = 0.0f;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &value);
    return value;
  }

  GLuint framebuffer = 0;
  std::array<GLuint, 4> textures{};

 private:
  GLuint depth_ = 0;
  std::array<GLint, 4> savedViewport_{};
};

// The full-screen quad as the post passes feed it.
void drawQuad() {
  const float quad[] = {-1, 1, 0, 0, 1, -1, -1, 0, 0, 0, 1, 1, 0, 1, 1, 1, -1, 0, 1, 0};
  GLuint vertexArray = 0;
  GLuint buffer = 0;
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &buffer);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<const void*>(12));
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  glDeleteBuffers(1, &buffer);
  glDeleteVertexArrays(1, &vertexArray);
}

// A square facing the camera, 5 units in front of it, filling the view.
std::unique_ptr<Mesh> wall(const glm::vec3& color, plinkastrovenor::render::Texture* texture) {
  return std::make_unique<Mesh>(
      std::vector<uint32_t>{0, 1, 2, 2, 3, 0},
      std::vector<glm::vec3>{{-5, -5, -5}, {5, -5, -5}, {5, 5, -5}, {-5, 5, -5}},
      std::vector<glm::vec3>(4, glm::vec3(0, 0, 1)), std::vector<glm::vec3>(4, color),
      std::vector<glm::vec2>(4, glm::vec2(0.0f)), std::vector<plinkastrovenor::render::Texture*>{texture});
}

float luminance(const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class ShaderOutputsTest : public testing::Test {
 protected:
  void TearDown() override {
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
  }
  // A white wall, its texture read by "colorTexture" as in the game.
  std::unique_ptr<Mesh> whiteWall() const { return wall(glm::vec3(1.0f), white_.get()); }

  static void SetUpTestSuite() {
    plinktest::TempDir dir;
    dir.writePng("Resources/white.png", 1, 1, {0xFFFFFFFF});
    const plinktest::ScopedWorkingDirectory cwd(dir.path());
    white_ = std::make_unique<plinkastrovenor::render::Texture>("white.png");
  }
  static void TearDownTestSuite() { white_.reset(); }

  static std::unique_ptr<plinkastrovenor::render::Texture> white_;
};

std::unique_ptr<plinkastrovenor::render::Texture> ShaderOutputsTest::white_;

TEST_F(ShaderOutputsTest, BloomProgramWritesLitColourBrightPartAndDepth) {
  SceneTarget target;
  const auto bloom = render::createBloomProgram();
  bloom->use();
  const glm::mat4 projection = glm::perspective(0.7853982f, 1.0f, 0.1f, 100.0f);
  bloom->set(render::kProjection, projection);
  bloom->set(render::kView, glm::mat4(1.0f));
  bloom->set(render::kModel, glm::mat4(1.0f));
  bloom->set(render::kViewPos, glm::vec3(0.0f));
  bloom->set(render::kColorChange, glm::vec3(0.0f));
  bloom->set(render::kSpecularStrength, 0.0f);
  bloom->set(render::kSpaceship, 0);
  bloom->set(render::kLightNr, 2);
  bloom->set(render::kLightPositions, 0, glm::vec3(0, 0, 100));  // far key light, head on
  bloom->set(render::kLightColors, 0, glm::vec3(0.5f));
  bloom->set(render::kLightPositions, 1, glm::vec3(0, 0, -4));   // a beam 1 unit off the wall
  bloom->set(render::kLightColors, 1, glm::vec3(20, 0, 0));

  whiteWall()->draw(bloom->attributes(), core::RenderSettings{});

  const glm::vec4 lit = target.read(0, kSize / 2, kSize / 2);
  EXPECT_GT(lit.r, 2.0f) << "the beam lights the wall next to it, unclamped";
  EXPECT_NEAR(lit.g, 0.12f + 0.5f, 0.02f) << "ambient plus the key light";
  EXPECT_GT(target.read(1, kSize / 2, kSize / 2).r, 1.0f) << "the bright part carries it";

  // Depth information decodes back to the window depth.
  const glm::vec4 info = target.read(2, kSize / 2, kSize / 2);
  EXPECT_FLOAT_EQ(info.b, 1.0f);
  EXPECT_NEAR(info.r + info.g / 4096.0f, target.depthAt(kSize / 2, kSize / 2), 2e-7f);

  // A beam 9 units away hardly reaches the wall; the key light is unchanged.
  target.read(0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  bloom->set(render::kLightPositions, 1, glm::vec3(0, 0, 4));
  whiteWall()->draw(bloom->attributes(), core::RenderSettings{});
  const glm::vec4 far = target.read(0, kSize / 2, kSize / 2);
  EXPECT_LT(far.r - far.g, 0.1f);
  EXPECT_LT(luminance(target.read(1, kSize / 2, kSize / 2)), 1e-3f) << "nothing to bloom";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderOutputsTest, EverySceneProgramWritesTheThreeSceneOutputs) {
  // The depth information also marks the player's own ship (2) apart from
  // the world (1): the ship's body, engine plate and wireframe lines by
  // their flags, the tongue always.
  const struct {
    const char* name;
    std::unique_ptr<render::ShaderProgram> program;
    const render::Uniform<int32_t>* shipFlag;
    int flag;
    float mark;
  } programs[] = {
      {"light box, beam", render::createLightBoxProgram(), &render::kPlayerShip, 0, 1.0f},
      {"light box, engine plate", render::createLightBoxProgram(), &render::kPlayerShip, 1, 2.0f},
      {"bloom, world", render::createBloomProgram(), &render::kSpaceship, 0, 1.0f},
      {"bloom, ship", render::createBloomProgram(), &render::kSpaceship, 1, 2.0f},
      {"tongue", render::createTongueProgram(), nullptr, 0, 2.0f},
      {"skybox", render::createSkyboxProgram(), nullptr, 0, 1.0f},
      {"wireframe, world", render::createWireframeProgram(), &render::kPlayerShip, 0, 1.0f},
      {"wireframe, ship", render::createWireframeProgram(), &render::kPlayerShip, 1, 2.0f},
  };
  const glm::mat4 projection = glm::perspective(0.7853982f, 1.0f, 0.1f, 100.0f);
  // The sky's fragments lie on the far plane, where the cleared depth is:
  // it is drawn with a less-or-equal test, as here.
  glDepthFunc(GL_LEQUAL);
  for (const auto& entry : programs) {
    SCOPED_TRACE(entry.name);
    SceneTarget target;
    const render::ShaderProgram& program = *entry.program;
    program.use();
    // Each program takes its own part of what the scene pass and the
    // objects set.
    const auto setTaken = [&program](const auto& uniform, const auto&... value) {
      if (program.declares(uniform.slot)) {
        program.set(uniform, value...);
      }
    };
    setTaken(render::kProjection, projection);
    setTaken(render::kView, glm::mat4(1.0f));
    setTaken(render::kViewProject, projection);
    setTaken(render::kModel, glm::mat4(1.0f));
    setTaken(render::kLightColor, glm::vec3(0.0f, 1.5f, 40.0f));
    setTaken(render::kColorChange, glm::vec3(0.867f, 0.453f, 0.609f));
    setTaken(render::kSingleLightPosition, glm::vec3(0.0f, 0.0f, 100.0f));
    setTaken(render::kSingleLightColor, glm::vec3(1.2f));
    setTaken(render::kSpecularStrength, 0.5f);
    setTaken(render::kSkybox, 0);
    setTaken(render::kLightNr, 1);
    setTaken(render::kLightPositions, 0, glm::vec3(0.0f, 0.0f, 100.0f));
    setTaken(render::kLightColors, 0, glm::vec3(1.2f));
    if (entry.shipFlag != nullptr) {
      program.set(*entry.shipFlag, entry.flag);
    }
    whiteWall()->draw(program.attributes(), core::RenderSettings{});

    const int c = kSize / 2;
    const glm::vec4 lit = target.read(0, c, c);
    EXPECT_GT(luminance(lit), 0.1f);
    // The lit colour's alpha carries the same mark to the motion blur.
    EXPECT_FLOAT_EQ(lit.a, entry.mark == 2.0f ? 0.0f : 1.0f);
    const glm::vec4 info = target.read(2, c, c);
    EXPECT_FLOAT_EQ(info.b, entry.mark);
    EXPECT_NEAR(info.r + info.g / 4096.0f, target.depthAt(c, c), 2e-7f);
  }
  glDepthFunc(GL_LESS);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The bloom's passes before the composite: the bright part filtered down to
// half size, then blurred along x and along y.
TEST_F(ShaderOutputsTest, BloomPassesKeepAFlatImageFlat) {
  const std::vector<glm::vec4> flat(kSize * kSize, glm::vec4(0.75f, 0.5f, 0.25f, 1.0f));
  const GLuint source = floatTexture(&flat);
  const auto downsample = render::createBloomDownsampleProgram();
  const auto blur = render::createBlurProgram();
  const struct {
    const char* pass;
    const render::ShaderProgram* program;
    int horizontal;
    int side;  // of the target
  } cases[] = {
      {"filtered down", downsample.get(), 0, kSize / 2},
      {"blurred along x", blur.get(), 1, kSize},
      {"blurred along y", blur.get(), 0, kSize},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pass);
    SceneTarget target;
    glViewport(0, 0, c.side, c.side);
    c.program->use();
    if (c.program->declares(render::UniformSlot::kHorizontal)) {
      c.program->set(render::kHorizontal, c.horizontal);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    drawQuad();
    for (const glm::ivec2& at : {glm::ivec2(0, 0), glm::ivec2(c.side - 1, c.side / 2)}) {
      const glm::vec4 out = target.read(0, at.x, at.y);
      EXPECT_NEAR(out.r, 0.75f, 1e-3f);
      EXPECT_NEAR(out.b, 0.25f, 1e-3f);
    }
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &source);
}

// Filtering down gives each half-size texel the 4 x 4 texels around its
// centre, weighed (1 3 3 1) / 8 along each axis: a bright texel lands on
// the two half-size texels nearest to it, 3 : 1, whichever texel of a pair
// it is, so its glow stays centred on it. At the edge the texels beyond
// read as the edge texel.
TEST_F(ShaderOutputsTest, FilteringDownSharesATexelBetweenTheNearestHalfSizeTexels) {
  constexpr int kHalf = kSize / 2;
  using Shares = std::array<float, kHalf>;  // per half-size texel along one axis
  const struct {
    glm::ivec2 bright;
    Shares x;
    Shares y;
  } cases[] = {
      {{8, 7}, {0, 0, 0, 0.125f, 0.375f, 0, 0, 0}, {0, 0, 0, 0.375f, 0.125f, 0, 0, 0}},
      {{9, 6}, {0, 0, 0, 0, 0.375f, 0.125f, 0, 0}, {0, 0, 0.125f, 0.375f, 0, 0, 0, 0}},
      {{0, 15}, {0.5f, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0.5f}},
  };
  const auto downsample = render::createBloomDownsampleProgram();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "bright texel " << c.bright.x << "," << c.bright.y);
    std::vector<glm::vec4> image(kSize * kSize, glm::vec4(0.0f));
    image[static_cast<size_t>(c.bright.y * kSize + c.bright.x)] = glm::vec4(1.0f);
    const GLuint source = floatTexture(&image);
    SceneTarget target;
    glViewport(0, 0, kHalf, kHalf);
    downsample->use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    drawQuad();
    for (size_t y = 0; y < kHalf; ++y) {
      for (size_t x = 0; x < kHalf; ++x) {
        SCOPED_TRACE(testing::Message() << "half-size texel " << x << "," << y);
        EXPECT_NEAR(target.read(0, static_cast<int>(x), static_cast<int>(y)).r, c.x[x] * c.y[y], 1e-3f);
      }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &source);
  }
}

// One blur pass spreads a texel along its axis only, into a bell of three
// texels' deviation: weights exp(-d^2 / 18), scaled to sum to one over
// -8 to 8.
TEST_F(ShaderOutputsTest, BlurPassSpreadsOneTexelIntoABellAlongItsAxisOnly) {
  const auto blur = render::createBlurProgram();
  double sum = 0.0;
  for (int d = -8; d <= 8; ++d) {
    sum += std::exp(-d * d / 18.0);
  }
  const auto bell = [sum](int d) { return static_cast<float>(std::exp(-d * d / 18.0) / sum); };
  std::vector<glm::vec4> image(kSize * kSize, glm::vec4(0.0f));
  const glm::ivec2 centre(8, 7);
  image[static_cast<size_t>(centre.y * kSize + centre.x)] = glm::vec4(1.0f);
  const GLuint source = floatTexture(&image);
  blur->use();
  for (int horizontal : {1, 0}) {
    SCOPED_TRACE(horizontal);
    SceneTarget target;
    blur->set(render::kHorizontal, horizontal);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    drawQuad();
    for (int dy = -5; dy <= 5; ++dy) {
      for (int dx = -5; dx <= 5; ++dx) {
        SCOPED_TRACE(testing::Message() << "offset " << dx << ", " << dy);
        const float expected = horizontal != 0 ? (dy == 0 ? bell(dx) : 0.0f) : (dx == 0 ? bell(dy) : 0.0f);
        EXPECT_NEAR(target.read(0, centre.x + dx, centre.y + dy).r, expected, 1e-3f);
      }
    }
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &source);
}

// On its own the shader cannot keep the other attachments: a fragment
// shader that leaves an enabled draw buffer unwritten leaves it undefined
// (llvmpipe zeroes it). The composite pass therefore draws with only
// attachment 3 enabled, as here.
TEST_F(ShaderOutputsTest, CompositeWritesOnlyLocationThree) {
  SceneTarget target;
  glClearColor(0.25f, 0.5f, 2.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  std::vector<glm::vec4> bloomPixels(kSize * kSize, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  const GLuint bloomBlur = floatTexture(&bloomPixels);
  const auto composite = render::createBloomFinalProgram();
  composite->use();
  composite->set(render::kScene, 0);
  composite->set(render::kBloomBlur, 1);
  composite->set(render::kBloom, 1);
  composite->set(render::kExposure, 1.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, target.textures[0]);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, bloomBlur);
  const GLenum onlyComposite[] = {GL_NONE, GL_NONE, GL_NONE, GL_COLOR_ATTACHMENT3};
  glDrawBuffers(4, onlyComposite);
  drawQuad();

  const glm::vec4 out = target.read(3, 5, 5);
  EXPECT_NEAR(out.r, 1.0f - std::exp(-1.25f), 2e-3f);
  EXPECT_NEAR(out.g, 1.0f - std::exp(-0.5f), 2e-3f);
  EXPECT_NEAR(out.b, 1.0f - std::exp(-2.0f), 2e-3f);
  for (int attachment = 0; attachment < 3; ++attachment) {
    SCOPED_TRACE(attachment);
    EXPECT_EQ(target.read(attachment, 5, 5), glm::vec4(0.25f, 0.5f, 2.0f, 1.0f));
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &bloomBlur);
}

TEST_F(ShaderOutputsTest, MotionBlurCopiesWithOneSampleAndFollowsTheCamera) {
  std::vector<glm::vec4> picture(kSize * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      picture[static_cast<size_t>(y * kSize + x)] =
          glm::vec4(static_cast<float>(x % 2), static_cast<float>(y) / kSize, 0.5f, 1.0f);
    }
  }
  const GLuint scene = floatTexture(&picture);
  // Depth information of a wall at window depth 0.99 everywhere.
  const float depth = 0.99f;
  std::vector<glm::vec4> info(kSize * kSize, glm::vec4(depth, 0.0f, 1.0f, 1.0f));
  const GLuint depthTexture = floatTexture(&info);
  SceneTarget target;

  const auto motion = render::createMotionBlurProgram();
  motion->use();
  const glm::mat4 projection = glm::perspective(0.7853982f, 1.0f, 0.1f, 100.0f);
  motion->set(render::kDepth, 2);
  motion->set(render::kScene, 3);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, depthTexture);
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_2D, scene);

  struct Case {
    int samples;
    float strength;
    glm::mat4 previous;
    bool blurred;
  };
  const glm::mat4 sideways = projection * glm::translate(glm::mat4(1.0f), glm::vec3(0.3f, 0, 0));
  const Case cases[] = {
      {1, 0.1f, sideways, false},      // F7 off: copied whatever the motion
      {7, 0.05f, projection, false},   // camera at rest: nothing moves
      {7, 0.05f, sideways, true},      // camera moved sideways: stripes smear
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.samples);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    motion->set(render::kViewProjectInverse, glm::inverse(projection));
    motion->set(render::kPrevViewProject, c.previous);
    motion->set(render::kNumSamples, c.samples);
    motion->set(render::kStrength, c.strength);
    drawQuad();
    const glm::vec4 out = target.read(0, 6, 9);
    const glm::vec4& in = picture[9 * kSize + 6];
    if (c.blurred) {
      EXPECT_GT(std::abs(out.r - in.r), 0.1f);
    } else {
      EXPECT_NEAR(out.r, in.r, 1e-3f);
      EXPECT_NEAR(out.g, in.g, 1e-3f);
    }
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &scene);
  glDeleteTextures(1, &depthTexture);
}

}  // namespace
