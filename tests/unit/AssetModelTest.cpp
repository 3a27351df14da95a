// The generated models import through Assimp with the game's own flags and
// have the shape, size and materials the game relies on.
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

// Joining identical vertices lowers the vertex counts checked below, and sorting by primitive type
// splits mixed meshes, so a stray line or point shows up as an additional mesh of another type.
constexpr unsigned kGameFlags = aiProcess_CalcTangentSpace | aiProcess_JoinIdenticalVertices | aiProcess_Triangulate |
                                aiProcess_LimitBoneWeights | aiProcess_SortByPType;

// Extent of the raw vertex positions over all meshes of a file; node transforms are not applied.
// The box starts inside out, so the first vertex replaces both corners. Without vertices low stays
// above high.
struct Bounds {
  aiVector3D low{1e9f, 1e9f, 1e9f};
  aiVector3D high{-1e9f, -1e9f, -1e9f};
  float maxRadius = 0.0f;  // from the origin
  unsigned vertices = 0;
};

// Imports the file and checks what every drawn mesh needs: normals of unit
// length, triangles only, texture coordinates and exactly one diffuse
// texture that exists below Resources/.
Bounds importDrawable(const std::string& path, unsigned maxMeshes) {
  // The importer owns the scene and frees it on return, so the measurements leave this function by
  // value.
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFile(path, kGameFlags);
  Bounds bounds;
  // ASSERT_NE would not compile in a function that returns a value, hence EXPECT_NE and the
  // explicit return. The caller then gets zero vertices and fails its lower vertex limit, where it
  // has one.
  EXPECT_NE(scene, nullptr) << path << ": " << importer.GetErrorString();
  if (scene == nullptr) return bounds;
  EXPECT_GE(scene->mNumMeshes, 1u) << path;
  EXPECT_LE(scene->mNumMeshes, maxMeshes) << path;
  for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
    const aiMesh* mesh = scene->mMeshes[m];
    EXPECT_TRUE(mesh->HasNormals()) << path;
    EXPECT_TRUE(mesh->HasTextureCoords(0)) << path;
    EXPECT_EQ(mesh->mPrimitiveTypes, static_cast<unsigned>(aiPrimitiveType_TRIANGLE)) << path;
    // Offenders are counted first, so a bad mesh reports one failure with a total instead of one
    // for each face or vertex.
    unsigned notTriangles = 0, badNormals = 0;
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) notTriangles += mesh->mFaces[f].mNumIndices != 3 ? 1 : 0;
    // The HasNormals() test in the loop condition keeps mNormals from being read when the mesh has
    // none.
    for (unsigned v = 0; v < mesh->mNumVertices && mesh->HasNormals(); ++v)
      badNormals += std::fabs(mesh->mNormals[v].Length() - 1.0f) > 1e-3f ? 1 : 0;
    EXPECT_EQ(notTriangles, 0u) << path;
    EXPECT_EQ(badNormals, 0u) << path << ": normals not of unit length";
    const aiMaterial* material = scene->mMaterials[mesh->mMaterialIndex];
    EXPECT_EQ(material->GetTextureCount(aiTextureType_DIFFUSE), 1u) << path;
    aiString texture;
    if (material->GetTexture(aiTextureType_DIFFUSE, 0, &texture) == AI_SUCCESS) {
      // The texture name is taken relative to Resources/, and that to the working directory, so
      // the tests must run from the directory that holds Resources.
      EXPECT_TRUE(std::filesystem::is_regular_file(std::string("Resources/") + texture.C_Str())) << texture.C_Str();
    }
    aiColor4D diffuse;
    EXPECT_EQ(aiGetMaterialColor(material, AI_MATKEY_COLOR_DIFFUSE, &diffuse), AI_SUCCESS) << path;
    for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
      const aiVector3D& p = mesh->mVertices[v];
      // Each axis is tracked separately, so a corner of the box need not be a vertex. maxRadius
      // measures real vertices: (0.3, 0.4, 0) gives 0.5.
      bounds.low = aiVector3D(std::min(bounds.low.x, p.x), std::min(bounds.low.y, p.y), std::min(bounds.low.z, p.z));
      bounds.high = aiVector3D(std::max(bounds.high.x, p.x), std::max(bounds.high.y, p.y), std::max(bounds.high.z, p.z));
      bounds.maxRadius = std::max(bounds.maxRadius, p.Length());
    }
    bounds.vertices += mesh->mNumVertices;
  }
  return bounds;
}

TEST(AssetModel, SpaceshipIsASmallFighterNosingTowardsMinusZ) {
  const Bounds b = importDrawable("Resources/spaceship.obj", 3);
  EXPECT_GE(b.vertices, 300u);
  EXPECT_LE(b.vertices, 2000u);
  EXPECT_GE(b.low.x, -1.2f);
  EXPECT_LE(b.high.x, 1.2f);
  EXPECT_GE(b.low.y, -0.5f);
  EXPECT_LE(b.high.y, 0.5f);
  // The nose leads; the engine exit reaches the glow plate 1.8 behind.
  EXPECT_LT(b.low.z, -1.0f);
  EXPECT_GT(b.high.z, 1.6f);
  EXPECT_LT(b.high.z, 1.8f);
}

// Every size must exceed the one before by more than 0.05, so the files have to stay in ascending
// order. Starting at 0.5 or more, the last radius must be above 0.65, and no radius may pass 1.15.
TEST(AssetModel, AsteroidsAreRocksOfRisingSizeNearTheirCollisionSphere) {
  const char* files[] = {"Resources/asteroid_M.obj", "Resources/asteroid_L.obj", "Resources/asteroid_XL.obj",
                         "Resources/asteroid_XXL.obj"};
  float previous = 0.0f;
  for (const char* file : files) {
    const Bounds b = importDrawable(file, 1);
    EXPECT_GE(b.vertices, 200u) << file;
    EXPECT_LE(b.vertices, 3000u) << file;
    EXPECT_GE(b.maxRadius, 0.5f) << file;
    EXPECT_LE(b.maxRadius, 1.15f) << file;
    EXPECT_GT(b.maxRadius, previous + 0.05f) << file << " is not larger than the one before";
    previous = b.maxRadius;
  }
}

TEST(AssetModel, PumpkinHasAboutItsCollisionRadius) {
  const Bounds b = importDrawable("Resources/pumpkin_clean.obj", 2);
  EXPECT_GE(b.vertices, 200u);
  EXPECT_LE(b.vertices, 3000u);
  // Farthest reach from the origin along x or z; y is left out so the stem does not count. With x
  // from -0.78 to 0.75 and z within that, the result is 0.78.
  const float horizontal = std::max({-b.low.x, b.high.x, -b.low.z, b.high.z});
  EXPECT_NEAR(horizontal, 0.8f, 0.1f);
  EXPECT_LE(b.maxRadius, 0.9f);
  EXPECT_GT(b.high.y, 0.55f) << "no stem above the body";
}

TEST(AssetModel, LaserIsABarAlongZ) {
  const Bounds b = importDrawable("Resources/laser.obj", 1);
  EXPECT_NEAR(b.high.x - b.low.x, 0.2f, 0.01f);
  EXPECT_NEAR(b.high.y - b.low.y, 0.2f, 0.01f);
  EXPECT_NEAR(b.high.z - b.low.z, 0.6f, 0.01f);
}

TEST(AssetModel, TongueIsOneSkinnedMeshWithAClipLongEnoughForSwayAndShot) {
  // The bones and the clip are needed here, not just the bounds, so the test keeps its own
  // importer alive instead of calling importDrawable.
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFile("Resources/tongue.dae", kGameFlags);
  ASSERT_NE(scene, nullptr) << importer.GetErrorString();
  ASSERT_EQ(scene->mNumMeshes, 1u);
  const aiMesh* mesh = scene->mMeshes[0];
  EXPECT_TRUE(mesh->HasNormals());
  EXPECT_EQ(mesh->mPrimitiveTypes, static_cast<unsigned>(aiPrimitiveType_TRIANGLE));
  ASSERT_TRUE(mesh->HasBones());
  EXPECT_LE(mesh->mNumBones, 11u);
  // Every vertex is fully weighted.
  std::vector<float> sums(mesh->mNumVertices, 0.0f);
  // Assimp stores weights by bone, so they are added up by vertex id: shares of 0.75 and 0.25 from
  // two bones give 1. A vertex that no bone names stays at 0 and fails below.
  for (unsigned b = 0; b < mesh->mNumBones; ++b) {
    EXPECT_GT(mesh->mBones[b]->mNumWeights, 0u) << mesh->mBones[b]->mName.C_Str();
    for (unsigned w = 0; w < mesh->mBones[b]->mNumWeights; ++w)
      sums[mesh->mBones[b]->mWeights[w].mVertexId] += mesh->mBones[b]->mWeights[w].mWeight;
  }
  for (unsigned v = 0; v < mesh->mNumVertices; ++v) ASSERT_NEAR(sums[v], 1.0f, 1e-4f) << "vertex " << v;

  ASSERT_GE(scene->mNumAnimations, 1u);
  const aiAnimation* clip = scene->mAnimations[0];
  // Must hold before the division that turns ticks into seconds.
  ASSERT_GT(clip->mTicksPerSecond, 0.0);
  EXPECT_EQ(clip->mNumChannels, mesh->mNumBones);
  // The shot ends 0.2 s before the clip does and must leave time for a lick
  // after the sway between 0.38 s and 0.53 s.
  const double shotEnd = clip->mDuration / clip->mTicksPerSecond - 0.2;
  // Together the two limits ask for a clip between 1.1 s and 2.2 s: 1500 ticks at 1000 per second
  // last 1.5 s, and the shot ends at 1.3 s.
  EXPECT_GT(shotEnd, 0.9);
  EXPECT_LT(shotEnd, 2.0);
}

// ---- HUD and menu meshes ---------------------------------------------------

struct Box {
  // Window coordinates from -1 to 1 on both axes, with y pointing up.
  float left, right, bottom, top;
};

// The screen box of an element drawn at (x, y) with scale s on a window
// whose height-to-width ratio is a.
Box screenBox(const std::string& name, float x, float y, float s, float a) {
  const Bounds b = importDrawable("Resources/gui_objects/" + name + ".obj", 1);
  // Only x is multiplied by the ratio, which keeps shapes undistorted. On an 800 by 600 window a
  // unit square at scale 0.2 becomes 0.15 wide and 0.2 high, 60 pixels each way.
  return {x + s * a * b.low.x, x + s * a * b.high.x, y + s * b.low.y, y + s * b.high.y};
}

TEST(AssetHud, EveryMeshIsOneFlatMeshFacingTheViewer) {
  std::vector<std::string> names = {"life_icon", "laser_frame", "laser_background", "laser_bar", "highscore_text",
                                    "laser_text", "level_text", "quit_text", "score_text", "start_game_text"};
  // The string constructor taking a count and a character makes the one-character names "0" to
  // "9".
  for (char d = '0'; d <= '9'; ++d) names.emplace_back(1, d);
  for (const std::string& name : names) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile("Resources/gui_objects/" + name + ".obj", kGameFlags);
    ASSERT_NE(scene, nullptr) << name;
    ASSERT_EQ(scene->mNumMeshes, 1u) << name;
    const aiMesh* mesh = scene->mMeshes[0];
    for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
      // Depth is compared exactly, while the normal may be off by rounding.
      ASSERT_EQ(mesh->mVertices[v].z, 0.0f) << name;
      ASSERT_NEAR(mesh->mNormals[v].z, 1.0f, 1e-5f) << name;
    }
    // Imports the file again for the shared checks of texture, material and triangles; the bounds
    // are not needed.
    importDrawable("Resources/gui_objects/" + name + ".obj", 1);
  }
}

TEST(AssetHud, LaserBarSpansMinusOneToOne) {
  const Bounds b = importDrawable("Resources/gui_objects/laser_bar.obj", 1);
  EXPECT_FLOAT_EQ(b.low.x, -1.0f);
  EXPECT_FLOAT_EQ(b.high.x, 1.0f);
}

// Touching the window's border still counts as inside.
bool inside(const Box& b) { return b.left >= -1.0f && b.right <= 1.0f && b.bottom >= -1.0f && b.top <= 1.0f; }

// Labels sit left of what they name, on its line, without touching it, on
// 5:4, 4:3 and 16:9 windows.
TEST(AssetHud, LabelsSitBesideTheirGaugesAndDigitRows) {
  struct Case {
    const char* label;
    float x, y, scale;
    const char* target;  // the leftmost element of what the label names
    float targetX, targetY, targetScale;
  };
  const Case cases[] = {
      {"level_text", -0.85f, 0.6f, 0.2f, "0", -0.672f, 0.563f, 0.25f},
      {"score_text", -0.85f, 0.4f, 0.2f, "0", -0.672f, 0.363f, 0.25f},
      {"laser_text", -0.85f, 0.5f, 0.2f, "laser_frame", -0.7f, 0.487f, 0.2f},
      {"highscore_text", 0.0f, 0.4f, 0.3f, "0", 0.3f, 0.36f, 0.35f},
  };
  // Height divided by width: 0.8, 0.75 and 0.5625. Anchors stay put while horizontal reach shrinks
  // with the ratio, so the gap between label and target differs from window to window.
  for (float aspect : {1024.0f / 1280.0f, 600.0f / 800.0f, 1080.0f / 1920.0f}) {
    for (const Case& c : cases) {
      const Box label = screenBox(c.label, c.x, c.y, c.scale, aspect);
      const Box target = screenBox(c.target, c.targetX, c.targetY, c.targetScale, aspect);
      // Adds the label and ratio to the message of any failure in the rest of this loop body.
      SCOPED_TRACE(std::string(c.label) + " at aspect " + std::to_string(aspect));
      EXPECT_TRUE(inside(label));
      EXPECT_LT(label.right, target.left - 0.005f);
      EXPECT_GT(target.left - label.right, 0.0f);
      EXPECT_LT(target.left - label.right, 0.12f) << "too far from what it names";
      // Label and target have different anchor heights, such as 0.6 and 0.563, so the label's
      // vertical middle is compared with the target's actual box.
      const float middle = (label.bottom + label.top) / 2.0f;
      EXPECT_GT(middle, target.bottom);
      EXPECT_LT(middle, target.top);
    }
  }
}

TEST(AssetHud, DigitsFitTheirPlacesAndMenuEntriesDoNotTouch) {
  for (float aspect : {1024.0f / 1280.0f, 600.0f / 800.0f}) {
    for (char d = '0'; d <= '9'; ++d) {
      // The position cancels out of a width, so the origin will do. At ratio 0.8 the HUD limit
      // allows a mesh width of 0.023 / 0.2 = 0.115, and the menu limit the tighter 0.03 / 0.28,
      // about 0.107.
      const Box hud = screenBox(std::string(1, d), 0.0f, 0.0f, 0.25f, aspect);
      EXPECT_LT(hud.right - hud.left, 0.023f) << d;
      const Box menu = screenBox(std::string(1, d), 0.0f, 0.0f, 0.35f, aspect);
      EXPECT_LT(menu.right - menu.left, 0.03f) << d;
    }
    const Box icon = screenBox("life_icon", -0.92f, 0.885f, 0.09f, aspect);
    EXPECT_LT(icon.right - icon.left, 0.1f) << "life icons 0.1 apart would touch";
    EXPECT_TRUE(inside(icon));
    const Box highscore = screenBox("highscore_text", 0.0f, 0.4f, 0.3f, aspect);
    const Box start = screenBox("start_game_text", 0.0f, 0.0f, 0.3f, aspect);
    const Box quit = screenBox("quit_text", 0.0f, -0.4f, 0.3f, aspect);
    // With y pointing up, the entries run from highscore at the top to quit at the bottom, and
    // each must end before the next begins.
    EXPECT_GT(highscore.bottom, start.top);
    EXPECT_GT(start.bottom, quit.top);
    // The sides of a box centred on x = 0 cancel out, as -0.25 and 0.25 do.
    EXPECT_NEAR(start.left + start.right, 0.0f, 1e-4f) << "menu entries are centred";
  }
}

}  // namespace
