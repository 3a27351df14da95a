// The sky: each direction shows its own face, the cube fills every pixel no
// object covers (even where its corners reach past the far plane), objects
// stay in front of it, and a missing face ends the run.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "GlTestFiles.h"
#include "assets/Mesh.h"
#include "render/FrameView.h"
#include "render/RenderTargets.h"
#include "render/ShaderPrograms.h"
#include "render/SkyBox.h"

namespace {

namespace core = plinkastrovenor::core;
namespace render = plinkastrovenor::render;
using plinkastrovenor::assets::Mesh;

constexpr int kSize = 32;
constexpr glm::vec3 kTint(0.0f, 0.1f, 0.1f);
constexpr glm::vec3 kWireframeColor(0.25f, 1.5f, 0.45f);

// One colour per face, in cube-map order (+X, -X, +Y, -Y, +Z, -Z).
constexpr std::array<uint32_t, 6> kFaceColors = {0xC00000FF, 0x00C000FF, 0x0000C0FF,
                                                 0xC0C000FF, 0xC000C0FF, 0x00C0C0FF};

glm::vec3 faceColor(size_t face) {
  const uint32_t rgba = kFaceColors[face];
  return glm::vec3(static_cast<float>(rgba >> 24), static_cast<float>((rgba >> 16) & 0xFF),
                   static_cast<float>((rgba >> 8) & 0xFF)) /
         255.0f;
}

// A square of half size `half` facing the camera at distance `distance`.
std::unique_ptr<Mesh> wall(float half, float distance) {
  return std::make_unique<Mesh>(
      std::vector<uint32_t>{0, 1, 2, 2, 3, 0},
      std::vector<glm::vec3>{
          {-half, -half, -distance}, {half, -half, -distance}, {half, half, -distance}, {-half, half, -distance}},
      std::vector<glm::vec3>(4, glm::vec3(0, 0, 1)), std::vector<glm::vec3>(4, glm::vec3(1.0f)),
      std::vector<glm::vec2>(4, glm::vec2(0.0f)), std::vector<render::Texture*>{});
}

// Six face images in Resources/textures/ of a scratch working directory,
// and a scene target to draw the sky into.
class SkyBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    for (size_t face = 0; face < 6; ++face) {
      dir_.writePng(render::kSkyBoxFaces[face], 2, 2, std::vector<uint32_t>(4, kFaceColors[face]));
    }
    dir_.copyShaders();
    cwd_ = std::make_unique<plinktest::ScopedWorkingDirectory>(dir_.path());
  }
  void TearDown() override {
    cwd_.reset();
    glUseProgram(0);
  }

  plinktest::TempDir dir_;
  std::unique_ptr<plinktest::ScopedWorkingDirectory> cwd_;
};

// The scene pass's state around the sky: scene target bound and cleared,
// depth test on with the default less-than test.
class ScenePass {
 public:
  explicit ScenePass(const render::RenderTargets& targets) : targets_(targets) {
    glGetIntegerv(GL_VIEWPORT, savedViewport_.data());
    glViewport(0, 0, kSize, kSize);
    glBindFramebuffer(GL_FRAMEBUFFER, targets.sceneFramebuffer.id());
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
  }
  ~ScenePass() {
    glDisable(GL_DEPTH_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(savedViewport_[0], savedViewport_[1], savedViewport_[2], savedViewport_[3]);
  }
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  std::vector<glm::vec4> read(int attachment) const {
    std::vector<glm::vec4> image(kSize * kSize);
    glBindTexture(GL_TEXTURE_2D, targets_.sceneTextures[static_cast<size_t>(attachment)].id());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, image.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return image;
  }

 private:
  const render::RenderTargets& targets_;
  std::array<GLint, 4> savedViewport_{};
};

void expectColor(const glm::vec4& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.r, expected.r, 0.01f);
  EXPECT_NEAR(actual.g, expected.g, 0.01f);
  EXPECT_NEAR(actual.b, expected.b, 0.01f);
}

constexpr size_t kCentre = (kSize / 2) * kSize + kSize / 2;

TEST_F(SkyBoxTest, EachDirectionShowsItsOwnFaceWhereverThePlayerIs) {
  const auto bloomFinal = render::createBloomFinalProgram();
  const auto skyboxProgram =
      render::createSkyboxProgram();
  const render::RenderTargets targets(kSize, kSize, *bloomFinal);
  const render::SkyBox sky(render::kSkyBoxFaces);

  const struct {
    glm::vec3 direction;
    glm::vec3 up;
    size_t face;
  } looks[] = {
      {{1, 0, 0}, {0, 1, 0}, 0},  {{-1, 0, 0}, {0, 1, 0}, 1}, {{0, 1, 0}, {0, 0, -1}, 2},
      {{0, -1, 0}, {0, 0, -1}, 3}, {{0, 0, 1}, {0, 1, 0}, 4},  {{0, 0, -1}, {0, 1, 0}, 5},
  };
  // The sky travels with the player: at the start and far down the tunnel.
  for (const glm::vec3& player : {glm::vec3(0.0f), glm::vec3(3.0f, -2.0f, -400.0f)}) {
    const glm::mat4 root = glm::translate(glm::mat4(1.0f), player);
    for (const auto& look : looks) {
      SCOPED_TRACE(testing::Message() << "player z " << player.z << ", face " << look.face);
      const render::FrameView frame =
          render::buildFrameView(root, glm::lookAt(glm::vec3(0.0f), look.direction, look.up), kSize, kSize);
      const ScenePass pass(targets);
      sky.draw(*skyboxProgram, frame, root);
      expectColor(pass.read(0)[kCentre], faceColor(look.face) + kTint);
    }
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Looking up into a corner, the cube's corners lie up to 158 units away,
// beyond the far plane at 100: the sky must still fill the whole view.
TEST_F(SkyBoxTest, SkyFillsTheViewEvenWhereTheCubeReachesPastTheFarPlane) {
  const auto bloomFinal = render::createBloomFinalProgram();
  const auto skyboxProgram =
      render::createSkyboxProgram();
  const render::RenderTargets targets(kSize, kSize, *bloomFinal);
  const render::SkyBox sky(render::kSkyBoxFaces);
  const render::FrameView frame = render::buildFrameView(
      glm::mat4(1.0f), glm::lookAt(glm::vec3(0.0f), glm::vec3(1, 1, -1), glm::vec3(0, 1, 0)), kSize, kSize);
  const ScenePass pass(targets);
  sky.draw(*skyboxProgram, frame, glm::mat4(1.0f));

  const std::vector<glm::vec4> depthInfo = pass.read(2);
  for (size_t i = 0; i < depthInfo.size(); ++i) {
    ASSERT_EQ(depthInfo[i].b, 1.0f) << "pixel " << i % kSize << "," << i / kSize << " has no sky";
  }
}

TEST_F(SkyBoxTest, ObjectsStayInFrontOfTheSky) {
  const auto bloomFinal = render::createBloomFinalProgram();
  const auto skyboxProgram =
      render::createSkyboxProgram();
  const auto wireframe = render::createWireframeProgram();
  const render::RenderTargets targets(kSize, kSize, *bloomFinal);
  const render::SkyBox sky(render::kSkyBoxFaces);
  const render::FrameView frame = render::buildFrameView(glm::mat4(1.0f), glm::mat4(1.0f), kSize, kSize);

  // Near, farther out than the cube's own front face (86.5 units), and
  // within the last few units before the far plane at 100.
  for (const float distance : {5.0f, 90.0f, 98.0f, 99.5f}) {
    SCOPED_TRACE(distance);
    const ScenePass pass(targets);
    wireframe->use();
    wireframe->set(render::kViewProject, frame.viewProject);
    wireframe->set(render::kModel, glm::mat4(1.0f));
    // Covers the middle third of the view.
    wall(distance * 0.1f, distance)->draw(wireframe->attributes(), core::RenderSettings{});
    sky.draw(*skyboxProgram, frame, glm::mat4(1.0f));

    const std::vector<glm::vec4> lit = pass.read(0);
    expectColor(lit[kCentre], kWireframeColor);
    expectColor(lit[0], faceColor(5) + kTint);
    expectColor(lit[kSize * kSize - 1], faceColor(5) + kTint);
  }
}

// The faces as uploaded, per cube-map face: its first texel.
std::array<glm::vec4, 6> uploadedFaces(const render::SkyBox& sky) {
  std::array<glm::vec4, 6> texels{};
  glBindTexture(GL_TEXTURE_CUBE_MAP, sky.cubeMap.id());
  for (size_t face = 0; face < texels.size(); ++face) {
    std::vector<glm::vec4> image(4);
    glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0, GL_RGBA, GL_FLOAT, image.data());
    texels[face] = image[0];
  }
  glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
  return texels;
}

// Faces decoded ahead on a helper thread upload as faces decoded on the
// spot, each in its place; a second sky decodes its own again.
TEST_F(SkyBoxTest, FacesDecodedAheadUploadAsFacesDecodedOnTheSpot) {
  render::SkyFacesAhead faces;
  faces.queue(render::kSkyBoxFaces);
  const render::SkyBox ahead(render::kSkyBoxFaces, &faces);
  EXPECT_FALSE(faces.take(render::kSkyBoxFaces).has_value()) << "taken by the sky";
  const render::SkyBox onTheSpot(render::kSkyBoxFaces, &faces);
  const std::array<glm::vec4, 6> aheadFaces = uploadedFaces(ahead);
  const std::array<glm::vec4, 6> onTheSpotFaces = uploadedFaces(onTheSpot);
  for (size_t face = 0; face < 6; ++face) {
    SCOPED_TRACE(face);
    expectColor(aheadFaces[face], faceColor(face));
    expectColor(onTheSpotFaces[face], faceColor(face));
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

class SkyBoxDeathTest : public SkyBoxTest {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SkyBoxTest::SetUp();
  }
};

TEST_F(SkyBoxDeathTest, AFaceThatCannotBeLoadedEndsTheRun) {
  const struct {
    const char* face;
    bool missing;  // else present but not an image
  } cases[] = {{"Resources/textures/front2.png", false},  // the last face, then an earlier one
               {"Resources/textures/top2.png", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.face);
    if (c.missing) {
      std::filesystem::remove(dir_.path() / c.face);
    } else {
      dir_.write(c.face, "not an image at all");
    }
    const std::string reason = c.missing ? "No such file or directory" : "not an image that can be read";
    const std::string expected = std::string("^\\[SkyBox\\] Couldn't load ") + c.face + ": " + reason +
                                 "[^\n]*\n\\[SkyBox\\] Couldn't load file\\." + c.face + "\n";
    for (const bool decodedAhead : {false, true}) {
      SCOPED_TRACE(decodedAhead ? "decoded ahead" : "decoded on the spot");
      EXPECT_EXIT(
          {
            plinktest::prepareDeathTestStreams();
            render::SkyFacesAhead faces;
            if (decodedAhead) {
              faces.queue(render::kSkyBoxFaces);
            }
            const render::SkyBox sky(render::kSkyBoxFaces, &faces);
          },
          testing::ExitedWithCode(1), expected);
    }
  }
}

}  // namespace
