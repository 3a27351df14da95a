// Uploading and drawing a skinned mesh into a small framebuffer, with test
// programs that turn weights and normals into colours.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "assets/SkinnedMesh.h"
#include "core/RenderSettings.h"
#include "render/VertexAttributes.h"

namespace plinkastrovenor::assets {
namespace {

constexpr int kSize = 64;

// Each weight program colours a fragment with three of the eleven weights;
// the normal program with the normal and no weight attribute at all.
const char* kWeightVertex = R"(#version 430 core
in vec3 position;
in float boneWeight[11];
out vec3 color;
void main() {
  color = vec3(boneWeight[0], boneWeight[5], boneWeight[10]);
  gl_Position = vec4(position, 1.0);
})";
const char* kNormalVertex = R"(#version 430 core
in vec3 position;
in vec3 normal;
out vec3 color;
void main() {
  color = normal;
  gl_Position = vec4(position, 1.0);
})";
const char* kFragment = R"(#version 430 core
in vec3 color;
out vec4 fragColor;
void main() { fragColor = vec4(color, 1.0); })";

GLuint compile(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  EXPECT_TRUE(ok) << source;
  return shader;
}

class Program {
 public:
  explicit Program(const char* vertexSource) : name_(glCreateProgram()) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragment);
    glAttachShader(name_, vertex);
    glAttachShader(name_, fragment);
    glLinkProgram(name_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(name_, GL_LINK_STATUS, &ok);
    EXPECT_TRUE(ok);
  }
  ~Program() { glDeleteProgram(name_); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  GLuint name() const { return name_; }
  render::VertexAttributes attributes() const { return render::VertexAttributes::lookUp(name_); }

 private:
  GLuint name_;
};

// An RGBA8 colour target of kSize x kSize, bound and cleared to black.
class Target {
 public:
  Target() {
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSize, kSize);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum{GL_FRAMEBUFFER_COMPLETE});
    glViewport(0, 0, kSize, kSize);
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  ~Target() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
  }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  std::array<int, 3> pixel(int x, int y) const {
    std::array<unsigned char, 4> rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return {rgba[0], rgba[1], rgba[2]};
  }

 private:
  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
};

void expectColourNear(const std::array<int, 3>& actual, const std::array<int, 3>& expected,
                      const std::string& what) {
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(actual[i], expected[i], 2) << what << ", channel " << i;
  }
}

class SkinnedMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    while (glGetError() != GL_NO_ERROR) {
    }
  }
};

// A quad over the whole target, every vertex with the same weights, so each
// fragment shows them unchanged.
std::unique_ptr<SkinnedMesh> fullScreenQuad(const SkinnedMesh::WeightRow& weights,
                                            const glm::vec3& normal) {
  return std::make_unique<SkinnedMesh>(
      std::vector<uint32_t>{0, 1, 2, 0, 2, 3},
      std::vector<glm::vec3>{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}},
      std::vector<glm::vec3>(4, normal), std::vector<SkinnedMesh::WeightRow>(4, weights));
}

TEST_F(SkinnedMeshTest, KeepsTheWeightTableAsOneStreamPerBone) {
  SkinnedMesh::WeightRow first{};
  SkinnedMesh::WeightRow second{};
  first[0] = 0.75f;
  second[10] = 0.5f;
  const SkinnedMesh mesh({0, 1, 0}, {{0, 0, 0}, {1, 0, 0}}, {{0, 0, 1}, {0, 0, 1}},
                         {first, second});
  EXPECT_EQ(mesh.boneWeights[0], (std::vector<float>{0.75f, 0.0f}));
  EXPECT_EQ(mesh.boneWeights[5], (std::vector<float>{0.0f, 0.0f}));
  EXPECT_EQ(mesh.boneWeights[10], (std::vector<float>{0.0f, 0.5f}));
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

TEST_F(SkinnedMeshTest, DrawsTheWeightStreamsIntoTheProgramsAttributes) {
  SkinnedMesh::WeightRow weights{};
  weights[0] = 0.25f;
  weights[5] = 0.5f;
  weights[10] = 1.0f;
  weights[3] = 0.9f;  // not read by the program: must not leak into another stream
  const auto mesh = fullScreenQuad(weights, {0, 0, 1});
  const Program program(kWeightVertex);
  const Target target;
  glUseProgram(program.name());
  mesh->draw(program.attributes(), core::RenderSettings{});
  expectColourNear(target.pixel(kSize / 2, kSize / 2), {64, 128, 255}, "centre");
  expectColourNear(target.pixel(1, kSize - 2), {64, 128, 255}, "corner");
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

TEST_F(SkinnedMeshTest, AProgramWithoutWeightsDrawsWithItsNormals) {
  const auto mesh = fullScreenQuad(SkinnedMesh::WeightRow{}, {1.0f, 0.5f, 0.0f});
  const Program program(kNormalVertex);
  const Target target;
  glUseProgram(program.name());
  mesh->draw(program.attributes(), core::RenderSettings{});
  expectColourNear(target.pixel(kSize / 2, kSize / 2), {255, 128, 0}, "centre");
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

// Four vertices: a horizontal line through pixel row 32 and a vertical one
// through pixel column 48; the index list makes one triangle over the upper
// middle. Wireframe joins stored vertices in pairs and ignores the indices.
TEST_F(SkinnedMeshTest, WireframeJoinsStoredVerticesInPairs) {
  const float row = 32.5f / 32.0f - 1.0f;
  const float column = 48.5f / 32.0f - 1.0f;
  SkinnedMesh::WeightRow white{};
  white[0] = white[5] = white[10] = 1.0f;
  const SkinnedMesh mesh({0, 1, 3},
                         {{-1, row, 0}, {1, row, 0}, {column, -1, 0}, {column, 1, 0}},
                         std::vector<glm::vec3>(4, {0, 0, 1}),
                         std::vector<SkinnedMesh::WeightRow>(4, white));
  const Program program(kWeightVertex);
  glUseProgram(program.name());

  // Expected red value per render mode; -1 where the probe sits on a
  // triangle edge and filling may or may not cover it.
  struct Probe {
    const char* what;
    int x;
    int y;
    int filled;
    int wireframe;
  };
  const Probe probes[] = {
      {"on the first pair's line", 10, 32, -1, 255},
      {"on the second pair's line", 48, 40, -1, 255},
      {"inside the indexed triangle", 32, 48, 255, 0},
      {"on the segment from vertex 1 to vertex 2", 56, 16, 0, 0},
  };
  for (const int32_t mode : {0, 1}) {
    core::RenderSettings settings;
    settings.renderMode = static_cast<core::RenderMode>(mode);
    const Target target;
    mesh.draw(program.attributes(), settings);
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR}) << "render mode " << mode;
    for (const Probe& probe : probes) {
      const int expected = mode == 1 ? probe.wireframe : probe.filled;
      if (expected >= 0) {
        EXPECT_EQ(target.pixel(probe.x, probe.y)[0], expected)
            << probe.what << ", render mode " << mode;
      }
    }
  }
}

}  // namespace
}  // namespace plinkastrovenor::assets
