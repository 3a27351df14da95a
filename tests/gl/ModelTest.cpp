// Model loading from small OBJ/MTL and DirectX fixtures: colours, texture
// coordinates, diffuse textures in order, the loader's lines, and files that
// cannot be read.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <assimp/Importer.hpp>

#include <filesystem>
#include <regex>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GlTestFiles.h"
#include "assets/Model.h"
#include "assets/ModelPrefetch.h"
#include "render/Texture.h"

namespace {

namespace assets = plinkastrovenor::assets;
namespace render = plinkastrovenor::render;
using plinkastrovenor::assets::Mesh;
using plinkastrovenor::assets::Model;

// Two objects with their own materials; the second quad is split into two
// triangles by the importer.
const char* const kTwoObjects = R"(mtllib two.mtl
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 1
o first
usemtl teal
f 1/1/1 2/2/1 3/3/1
o second
usemtl orange
f 1/1/1 2/2/1 3/3/1 4/4/1
)";
// Both textures have the same file name in different folders, so a loader that dropped the folder
// would mix them up.
const char* const kTwoMaterials = R"(newmtl teal
Kd 0.2 0.4 0.6
map_Kd white.png
newmtl orange
Kd 1.0 0.5 0.0
map_Kd textures/white.png
)";

// Vertex colours after the position; no texture coordinates, no normals.
const char* const kVertexColours = R"(mtllib plain.mtl
v 0 0 0 1 0 0
v 1 0 0 0 1 0
v 0 1 0 0 0 1
usemtl plain
f 1 2 3
)";
// The grey equals none of the vertex colours, so it would show at once if the material's colour
// were used instead.
const char* const kPlainMaterial = R"(newmtl plain
Kd 0.5 0.5 0.5
map_Kd white.png
)";

// One material with two diffuse textures, which OBJ/MTL cannot express.
const char* const kLayeredX = R"(xof 0303txt 0032
Frame Root {
  FrameTransformMatrix { 1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;; }
  Mesh tri {
    3;
    0.0;0.0;0.0;,
    1.0;0.0;0.0;,
    0.0;1.0;0.0;;
    1;
    3;0,1,2;;
    MeshMaterialList {
      1;
      1;
      0;;
      Material layered {
        1.0;1.0;1.0;1.0;;
        0.0;
        0.0;0.0;0.0;;
        0.0;0.0;0.0;;
        TextureFilename { "first.png"; }
        TextureFilename { "layers/second.png"; }
      }
    }
  }
}
)";

// Gives each test its own directory of small models and one-pixel textures. The tests go through
// load(), which returns the printed lines along with the model, since those lines are part of what
// is checked.
class ModelTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_.writePng("Resources/white.png", 1, 1, {0xFFFFFFFF});
    dir_.writePng("Resources/textures/white.png", 1, 1, {0xFFFFFFFF});
    // The two layers differ in colour, so a swap shows in the texels as well as in the paths.
    dir_.writePng("Resources/first.png", 1, 1, {0xFF0000FF});
    dir_.writePng("Resources/layers/second.png", 1, 1, {0x00FF00FF});
    dir_.write("Resources/two.obj", kTwoObjects);
    dir_.write("Resources/two.mtl", kTwoMaterials);
    dir_.write("Resources/colours.obj", kVertexColours);
    dir_.write("Resources/plain.mtl", kPlainMaterial);
    dir_.write("Resources/layered.x", kLayeredX);
    dir_.write("Resources/garbage.bin", "this is not a model");
    // Model paths are given as "Resources/...", relative to the working directory, so this has to
    // happen before any load.
    cwd_ = std::make_unique<plinktest::ScopedWorkingDirectory>(dir_.path());
  }
  // Leaves the directory before dir_ is destroyed.
  void TearDown() override { cwd_.reset(); }

  // Loads a model (from the files read ahead, when given) and returns what
  // it printed.
  std::unique_ptr<Model> load(const std::string& path, bool animated, std::string& out,
                              assets::ModelFilesAhead* readAhead = nullptr) {
    // The capture spans the constructor alone. Only one stdout capture can be active at a time, so
    // callers must not hold one around load().
    testing::internal::CaptureStdout();
    auto model = std::make_unique<Model>(path, animated, readAhead);
    out = testing::internal::GetCapturedStdout();
    return model;
  }

  plinktest::TempDir dir_;
  std::unique_ptr<plinktest::ScopedWorkingDirectory> cwd_;
};

TEST_F(ModelTest, MaterialColourTexturesAndLinesPerMesh) {
  std::string out;
  const auto model = load("Resources/two.obj", false, out);
  // An assertion that stops the test, since the next lines index the list.
  ASSERT_EQ(model->meshes.size(), 2u);

  const Mesh& first = *model->meshes[0];
  const Mesh& second = *model->meshes[1];
  EXPECT_EQ(first.indices.size(), 3u);
  // The quad's four corners become two triangles of three indices each.
  EXPECT_EQ(second.indices.size(), 6u);
  // The file has no vertex colours, so each vertex takes the material's Kd.
  for (const glm::vec3& c : first.colors) {
    EXPECT_EQ(c, glm::vec3(0.2f, 0.4f, 0.6f));
  }
  for (const glm::vec3& c : second.colors) {
    EXPECT_EQ(c, glm::vec3(1.0f, 0.5f, 0.0f));
  }
  // The second corner is 2/2/1, whose coordinate is (1, 0). Had the loader flipped v, this would
  // be (1, 1).
  EXPECT_EQ(first.texCoords[1], glm::vec2(1.0f, 0.0f));
  EXPECT_EQ(first.normals[0], glm::vec3(0.0f, 0.0f, 1.0f));
  ASSERT_EQ(first.textures.size(), 1u);
  ASSERT_EQ(second.textures.size(), 1u);
  // The path stays as the material file writes it, without the Resources/ folder it was read from.
  EXPECT_EQ(first.textures[0]->path, "white.png");
  EXPECT_EQ(second.textures[0]->path, "textures/white.png");

  std::ostringstream expected;
  // Built after the load because GL picks the handles. The whole output is compared, so the order
  // counts too: path, one line per texture, then the mesh count.
  expected << "Resources/two.obj\n"
           << "load texture " << first.textures[0]->handle() << "\n"
           << "load texture " << second.textures[0]->handle() << "\n"
           << "Number of meshes in modelloader for Resources/two.obj: 2. scene->mNumMeshes is: 2\n";
  EXPECT_EQ(out, expected.str());
}

// What a load shows: its lines (texture handles left out, they differ from
// load to load) and, per mesh, its index count, first colour and the first
// texel of each of its textures.
std::string summary(const Model& model, const std::string& out) {
  std::ostringstream text;
  text << std::regex_replace(out, std::regex("load texture [0-9]+"), "load texture");
  for (const auto& mesh : model.meshes) {
    // at() throws for a mesh without colours, so a summary needs at least one vertex per mesh.
    text << mesh->indices.size() << " " << mesh->colors.at(0).r << " " << mesh->textures.size();
    for (const render::Texture* texture : mesh->textures) {
      uint32_t texel = 0;
      glBindTexture(GL_TEXTURE_2D, texture->handle());
      // Writes the entire level, so the single texel has room only because the fixture textures
      // are 1x1. The packed format puts red in the highest byte on any machine: first.png reads
      // ff0000ff.
      glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, &texel);
      // Back to decimal, or the next mesh's counts would print in hex.
      text << " " << std::hex << texel << std::dec;
    }
    text << "\n";
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  return text.str();
}

// A file read ahead (with its textures) on the read-ahead thread loads as
// one read on the spot: the same meshes, textures and lines. Each is taken
// once; a file never read ahead is not there to take.
TEST_F(ModelTest, AFileReadAheadLoadsAsOneReadOnTheSpot) {
  const std::vector<std::string> paths = {"Resources/two.obj", "Resources/colours.obj", "Resources/layered.x"};
  std::vector<std::string> onTheSpot;
  // Each model is released at the end of its pass, so only its summary is left to compare with the
  // later load.
  for (const std::string& path : paths) {
    std::string out;
    const auto model = load(path, false, out);
    onTheSpot.push_back(summary(*model, out));
  }
  assets::ModelFilesAhead ahead;
  ahead.queue(paths);
  // A second entry for the same path would survive the load below and make the take() after it
  // return something.
  ahead.queue({paths[0]});  // started once only
  for (size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(paths[i]);
    std::string out;
    // The load takes its file out of ahead, which is why the take() that follows has to find
    // nothing.
    const auto model = load(paths[i], false, out, &ahead);
    EXPECT_EQ(summary(*model, out), onTheSpot[i]);
    EXPECT_EQ(ahead.take(paths[i]), nullptr) << "taken by the load";
  }
  // This file exists and colours.obj names it, yet it was never queued itself: take() goes by the
  // queued paths, not by what is on disk.
  EXPECT_EQ(ahead.take("Resources/plain.mtl"), nullptr) << "never read ahead";
}

TEST_F(ModelTest, VertexColoursWinAndMissingCoordinatesBecomeZero) {
  std::string out;
  const auto model = load("Resources/colours.obj", false, out);
  ASSERT_EQ(model->meshes.size(), 1u);
  const Mesh& mesh = *model->meshes[0];
  ASSERT_EQ(mesh.positions.size(), 3u);
  EXPECT_EQ(mesh.colors[0], glm::vec3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(mesh.colors[1], glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(mesh.colors[2], glm::vec3(0.0f, 0.0f, 1.0f));
  // Comparing whole vectors checks the length too: one zero pair per vertex, although the file has
  // no coordinates.
  EXPECT_EQ(mesh.texCoords, std::vector<glm::vec2>(3, glm::vec2(0.0f)));
  // The file has no normals either. Only their number is checked, which keeps the list as long as
  // the positions.
  EXPECT_EQ(mesh.normals.size(), 3u);
}

TEST_F(ModelTest, EveryDiffuseTextureInTheMaterialsOrder) {
  std::string out;
  const auto model = load("Resources/layered.x", false, out);
  ASSERT_EQ(model->meshes.size(), 1u);
  const Mesh& mesh = *model->meshes[0];
  ASSERT_EQ(mesh.textures.size(), 2u);
  EXPECT_EQ(mesh.textures[0]->path, "first.png");
  EXPECT_EQ(mesh.textures[1]->path, "layers/second.png");
  std::ostringstream lines;
  lines << "load texture " << mesh.textures[0]->handle() << "\n"
        << "load texture " << mesh.textures[1]->handle() << "\n";
  // Searches for both lines as one string, so they must be adjacent and in the material's order.
  // The rest of the output is left open.
  EXPECT_NE(out.find(lines.str()), std::string::npos) << out;
}

// With the animated flag the same file fills skinnedMeshes instead of meshes. That is why the last
// line counts 0 plain meshes while the scene itself has 1.
TEST_F(ModelTest, SkinnedLoadReportsAnimationsAndNoPlainMeshes) {
  std::string out;
  const auto model = load("Resources/layered.x", true, out);
  EXPECT_TRUE(model->meshes.empty());
  EXPECT_EQ(model->skinnedMeshes.size(), 1u);
  // An Assimp importer owns the scene it read and frees it when destroyed.
  EXPECT_NE(model->importer, nullptr) << "the scene must outlive the load";
  EXPECT_EQ(out,
            "Resources/layered.x\nNumer of animations: 0\n"
            "\n"  // the mesh's bone names: it has none
            "Number of meshes in modelloader for Resources/layered.x: 0. scene->mNumMeshes is: 1\n");
}

TEST_F(ModelTest, ReleasingAModelReleasesItsTextures) {
  std::string out;
  auto model = load("Resources/two.obj", false, out);
  // The handles are copied out first, because the texture objects are gone once the model is
  // reset.
  std::vector<GLuint> textures;
  for (const auto& mesh : model->meshes) {
    for (const auto* texture : mesh->textures) {
      textures.push_back(texture->handle());
    }
  }
  // Without textures the loop below would pass without checking anything.
  ASSERT_EQ(textures.size(), 2u);
  model.reset();
  for (const GLuint texture : textures) {
    EXPECT_FALSE(glIsTexture(texture)) << texture;
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The models the game ships, where the asset generator has made them.
TEST(ShippedModels, LoadWithOneTexturePerMesh) {
  namespace fs = std::filesystem;
  const fs::path resources = fs::path(PLINK_RUN_DIR) / "Resources";
  // Stops here because iterating over a missing directory throws.
  ASSERT_TRUE(fs::exists(resources)) << "no generated Resources/ in the run directory: the asset generator did not make them";
  // Iterating from inside the run directory gives paths that start with "Resources/", the form the
  // loader then prints.
  plinktest::ScopedWorkingDirectory cwd(PLINK_RUN_DIR);
  // Counts the models tried, so a tree without any .obj file fails instead of passing unchecked.
  int loaded = 0;
  for (const auto& entry : fs::recursive_directory_iterator("Resources")) {
    if (entry.path().extension() != ".obj") {
      continue;
    }
    SCOPED_TRACE(entry.path().string());
    testing::internal::CaptureStdout();
    const Model model(entry.path().string(), false);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(model.meshes.empty());
    for (const auto& mesh : model.meshes) {
      EXPECT_EQ(mesh->textures.size(), 1u);
    }
    // The number after the colon is left out, since it differs from model to model.
    EXPECT_NE(out.find("Number of meshes in modelloader for " + entry.path().string() + ": "),
              std::string::npos);
    ++loaded;
  }
  EXPECT_GT(loaded, 0);
}

class ModelDeathTest : public ModelTest {
 protected:
  void SetUp() override {
    // In this style the child process starts the test program anew and runs the test from its
    // beginning, instead of only forking, which is risky once there are other threads such as the
    // read-ahead one. SetUp therefore runs in the child too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ModelTest::SetUp();
  }
};

TEST_F(ModelDeathTest, UnreadableFileEndsTheRunAfterThePathLine) {
  for (const bool readAhead : {false, true}) {
    // Three ways to fail: no such file, a file that is no model, and a directory.
    for (const char* path : {"Resources/missing.obj", "Resources/garbage.bin", "Resources"}) {
      SCOPED_TRACE(testing::Message() << path << (readAhead ? ", read ahead" : ""));
      // Exit tests match stderr, but the path line normally goes to stdout, so the streams are
      // prepared before anything is printed. The ^ allows nothing ahead of the path line, and
      // [^\n]+ leaves the reason open.
      EXPECT_EXIT(
          {
            plinktest::prepareDeathTestStreams();
            assets::ModelFilesAhead ahead;
            if (readAhead) {
              // When this is skipped the model still gets ahead, but with nothing queued, and
              // reads on the spot. A queued file that fails must not end the run early: the path
              // line still has to come first.
              ahead.queue({path});
            }
            const Model model(path, false, &ahead);
          },
          testing::ExitedWithCode(1),
          std::string("^") + path + "\n\\[Model\\] Couldn't load " + path + ": [^\n]+\nCouldn't load 3Dfile\\.\n");
    }
  }
}

TEST_F(ModelDeathTest, MissingTextureEndsTheRunWhileLoading) {
  // Only the second material's texture goes. The first still loads, which gives the one "load
  // texture" line expected before the error. The removal is outside the exit statement but also
  // happens in the child, which repeats the test from the start.
  std::filesystem::remove(dir_.path() / "Resources/textures/white.png");
  for (const bool readAhead : {false, true}) {
    SCOPED_TRACE(readAhead ? "read ahead" : "read on the spot");
    EXPECT_EXIT(
        {
          plinktest::prepareDeathTestStreams();
          assets::ModelFilesAhead ahead;
          if (readAhead) {
            // The failed texture is found on the other thread here, yet must be reported at the
            // same point, after the first texture's line.
            ahead.queue({"Resources/two.obj"});
          }
          const Model model("Resources/two.obj", false, &ahead);
        },
        testing::ExitedWithCode(1),
        "load texture [0-9]+\n\\[Texture\\] Couldn't load Resources/[^\n]*white.png: No such file or directory\n"
        "\\[Texture\\] Couldn't load file\\.\n");
  }
}

}  // namespace

TEST(ShippedModels, TongueLoadsSkinnedWithItsClip) {
  namespace fs = std::filesystem;
  // Checked before loading, because a model that cannot be read ends the whole test run with exit
  // code 1 rather than failing one test.
  ASSERT_TRUE(fs::exists(fs::path(PLINK_RUN_DIR) / "Resources/tongue.dae")) << "no generated Resources/ in the run directory: the asset generator did not make them";
  plinktest::ScopedWorkingDirectory cwd(PLINK_RUN_DIR);
  testing::internal::CaptureStdout();
  const Model model("Resources/tongue.dae", true);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(model.meshes.empty());
  ASSERT_EQ(model.skinnedMeshes.size(), 1u);
  // Stops the test here, since animations[0] is read further down.
  ASSERT_FALSE(model.animations.empty());
  EXPECT_NE(model.animator, nullptr);
  EXPECT_NE(model.meshNode, nullptr);
  // An upper limit only; a clip with fewer bones passes as well.
  EXPECT_LE(model.bones.size(), 11u);
  // The sway runs from 0.38 s to 0.53 s and the shot ends 0.2 s before the clip does.
  EXPECT_GT(model.animations[0].duration / model.animations[0].ticksPerSecond, 0.73f);
  // Searched for rather than compared whole, because a skinned load also prints the mesh's bone
  // names, which are not fixed here.
  EXPECT_NE(out.find("Numer of animations: 1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Number of meshes in modelloader for Resources/tongue.dae: 0. scene->mNumMeshes is: 1\n"),
            std::string::npos)
      << out;
}
