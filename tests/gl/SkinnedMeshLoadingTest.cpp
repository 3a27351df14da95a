// The loader's skinned path on COLLADA files written by the tests: bones,
// weight tables, animations, the mesh node and what it prints.
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CaptureStdout.h"
#include "ColladaFixture.h"
#include "assets/ImportFlags.h"
#include "assets/SkinnedLoading.h"

namespace plinkastrovenor::assets {
namespace {

using plinktest::ColladaDocument;
using plinktest::ColladaSkin;
using plinktest::translationMatrix;

// Bone0 -> Bone1 -> Bone2. SkinA is weighted to Bone0 and Bone1 (its last
// vertex to nothing), SkinB to Bone1 and Bone2 with its own, different
// offset for the shared Bone1.
ColladaDocument twoMeshDocument(bool animated = true) {
  ColladaDocument document;
  document.nodes = {{"Bone0", "", translationMatrix(0, 1, 0), ""},
                    {"Bone1", "Bone0", translationMatrix(0, 2, 0), ""},
                    {"Bone2", "Bone1", translationMatrix(0, 3, 0), ""},
                    {"SkinA", "", plinktest::identityMatrix(), "a"},
                    {"SkinB", "", plinktest::identityMatrix(), "b"}};
  ColladaSkin a;
  a.id = "a";
  a.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
  a.triangles = {0, 1, 2, 1, 3, 2};
  a.joints = {"Bone0", "Bone1"};
  a.inverseBinds = {translationMatrix(0, -1, 0), translationMatrix(0, -3, 0)};
  a.influences = {{{0, 1.0f}}, {{1, 1.0f}}, {{0, 0.5f}, {1, 0.5f}}, {}};
  ColladaSkin b;
  b.id = "b";
  b.positions = {0, 0, 1, 1, 0, 1, 0, 1, 1};
  b.triangles = {0, 1, 2};
  b.joints = {"Bone1", "Bone2"};
  b.inverseBinds = {translationMatrix(0, -7, 0), translationMatrix(0, -6, 0)};
  b.influences = {{{0, 1.0f}}, {{1, 1.0f}}, {{1, 1.0f}}};
  document.skins = {a, b};
  if (animated) {
    document.tracks = {{"Bone1", {0.0f, 1.0f}, {translationMatrix(0, 2, 0), translationMatrix(1, 2, 0)}}};
  }
  return document;
}

// A chain of boneCount joints and one mesh whose vertex i, at (i, 0, 0),
// belongs wholly to joint i.
ColladaDocument chainOf(int boneCount) {
  ColladaDocument document;
  ColladaSkin skin;
  skin.id = "chain";
  for (int i = 0; i < boneCount; ++i) {
    const std::string joint = "J" + std::to_string(i);
    document.nodes.push_back({joint, i ? "J" + std::to_string(i - 1) : "", translationMatrix(0, 1, 0), ""});
    skin.joints.push_back(joint);
    skin.inverseBinds.push_back(translationMatrix(0, static_cast<float>(-i - 1), 0));
    skin.positions.insert(skin.positions.end(), {static_cast<float>(i), 0.0f, 0.0f});
    skin.influences.push_back({{i, 1.0f}});
  }
  for (int i = 0; i + 2 < boneCount; i += 3) {
    skin.triangles.insert(skin.triangles.end(), {unsigned(i), unsigned(i + 1), unsigned(i + 2)});
  }
  // Vertices outside every face would be dropped by the importer.
  if (boneCount % 3 != 0) {
    const auto last = static_cast<unsigned>(boneCount - 1);
    skin.triangles.insert(skin.triangles.end(), {last - 2, last - 1, last});
  }
  document.nodes.push_back({"Chain", "", plinktest::identityMatrix(), "chain"});
  document.skins = {skin};
  return document;
}

class SkinnedLoadingTest : public ::testing::Test {
 protected:
  const aiScene* import(const ColladaDocument& document) {
    const aiScene* scene =
        importer_.ReadFile(directory_.write("model.dae", document.text()), plinkastrovenor::assets::kImportFlags);
    EXPECT_NE(scene, nullptr) << importer_.GetErrorString();
    return scene;
  }

  // Index of the vertex at position p in the mesh, which the importer may reorder.
  static size_t vertexAt(const SkinnedMesh& mesh, const glm::vec3& p) {
    for (size_t v = 0; v < mesh.positions.size(); ++v) {
      if (mesh.positions[v] == p) {
        return v;
      }
    }
    ADD_FAILURE() << "no vertex at " << p.x << ", " << p.y << ", " << p.z;
    return 0;
  }

  plinktest::TempDirectory directory_;
  Assimp::Importer importer_;
};

TEST_F(SkinnedLoadingTest, PrintsAnimationCountAndEachMeshsBones) {
  const aiScene* scene = import(twoMeshDocument());
  ASSERT_NE(scene, nullptr);
  SkinnedParts parts;
  plinktest::CaptureStream out;
  loadSkinnedParts(scene, parts);
  EXPECT_EQ(out.text(), "Numer of animations: 1\nBone0, Bone1, \nBone1, Bone2, \n");
}

TEST_F(SkinnedLoadingTest, ASharedBoneIsListedOnceWithItsFirstOffset) {
  const aiScene* scene = import(twoMeshDocument());
  ASSERT_NE(scene, nullptr);
  SkinnedParts parts;
  plinktest::CaptureStream quiet;
  loadSkinnedParts(scene, parts);
  ASSERT_EQ(parts.bones.size(), 3u);
  EXPECT_EQ(parts.bones[0].name, "Bone0");
  EXPECT_EQ(parts.bones[1].name, "Bone1");
  EXPECT_EQ(parts.bones[2].name, "Bone2");
  // The file's row order laid into column-major storage: the y translation
  // (row 1, column 3 in the file) sits in GLM column 1, element 3.
  EXPECT_FLOAT_EQ(parts.bones[1].offset[1][3], -3.0f);
  EXPECT_FLOAT_EQ(parts.bones[1].offset[3][1], 0.0f);
  EXPECT_FLOAT_EQ(parts.bones[2].offset[1][3], -6.0f);
}

TEST_F(SkinnedLoadingTest, EveryMeshAddsItsAnimationsAndTheLastMeshNodeStays) {
  const aiScene* scene = import(twoMeshDocument());
  ASSERT_NE(scene, nullptr);
  SkinnedParts parts;
  plinktest::CaptureStream quiet;
  loadSkinnedParts(scene, parts);
  ASSERT_EQ(parts.skinnedMeshes.size(), 2u);
  ASSERT_EQ(parts.animations.size(), 2u);
  for (const AnimationInfo& animation : parts.animations) {
    EXPECT_FLOAT_EQ(animation.duration, 1000.0f);
    EXPECT_FLOAT_EQ(animation.ticksPerSecond, 1000.0f);
  }
  ASSERT_NE(parts.animator, nullptr);
  EXPECT_EQ(parts.meshNode, scene->mRootNode->FindNode("SkinB"));
  // The bone matrices follow SkinB's own bone order (Bone1, Bone2).
  parts.animator->evaluate(1000.0 - 1e-3, 1000.0);
  EXPECT_EQ(parts.animator->boneMatrices(parts.meshNode).size(), 2u);
}

TEST_F(SkinnedLoadingTest, WeightsLandInTheColumnOfTheirBone) {
  const aiScene* scene = import(twoMeshDocument());
  ASSERT_NE(scene, nullptr);
  SkinnedParts parts;
  plinktest::CaptureStream quiet;
  loadSkinnedParts(scene, parts);
  ASSERT_FALSE(parts.skinnedMeshes.empty());
  const SkinnedMesh& mesh = *parts.skinnedMeshes[0];
  const size_t shared = vertexAt(mesh, {0, 1, 0});
  const size_t untouched = vertexAt(mesh, {1, 1, 0});
  for (size_t b = 0; b < SkinnedMesh::kMaxBones; ++b) {
    EXPECT_EQ(mesh.boneWeights[b][untouched], 0.0f) << "stream " << b;
    EXPECT_EQ(mesh.boneWeights[b][shared], b < 2 ? 0.5f : 0.0f) << "stream " << b;
  }
  EXPECT_EQ(mesh.boneWeights[1][vertexAt(mesh, {1, 0, 0})], 1.0f);
  EXPECT_EQ(mesh.indices.size(), 6u);
}

TEST_F(SkinnedLoadingTest, ElevenBonesFillEveryColumn) {
  const aiScene* scene = import(chainOf(11));
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->mMeshes[0]->mNumBones, 11u);
  plinktest::CaptureStream out;
  const auto table = buildWeightTable(*scene->mMeshes[0]);
  EXPECT_EQ(out.text(), "");
  ASSERT_EQ(table.size(), 11u);
  for (size_t v = 0; v < table.size(); ++v) {
    const auto bone = static_cast<size_t>(scene->mMeshes[0]->mVertices[v].x);
    for (size_t b = 0; b < SkinnedMesh::kMaxBones; ++b) {
      EXPECT_EQ(table[v][b], b == bone ? 1.0f : 0.0f) << "vertex " << v << ", column " << b;
    }
  }
}

// Bone 11 has no weight column: its weights are left out, with a line,
// and the rest of the table is as it would be without it.
TEST_F(SkinnedLoadingTest, BonesPastTheEleventhAreLeftOut) {
  const aiScene* scene = import(chainOf(12));
  ASSERT_NE(scene, nullptr);
  const aiMesh& mesh = *scene->mMeshes[0];
  ASSERT_EQ(mesh.mNumBones, 12u);
  plinktest::CaptureStream out;
  const auto table = buildWeightTable(mesh);
  EXPECT_EQ(out.text(),
            "Skinned mesh chain-geometry: bone J11 is bone 11 but only 11 bones carry weights; "
            "its weights are ignored\n");
  ASSERT_EQ(table.size(), 12u);
  for (size_t v = 0; v < table.size(); ++v) {
    const auto bone = static_cast<size_t>(mesh.mVertices[v].x);
    for (size_t b = 0; b < SkinnedMesh::kMaxBones; ++b) {
      EXPECT_EQ(table[v][b], b == bone ? 1.0f : 0.0f) << "vertex " << v << ", column " << b;
    }
  }

  SkinnedParts parts;
  loadSkinnedParts(scene, parts);
  ASSERT_EQ(parts.skinnedMeshes.size(), 1u);
  EXPECT_EQ(parts.bones.size(), 12u);
}

TEST_F(SkinnedLoadingTest, WeightsForVerticesTheMeshLacksAreLeftOut) {
  const aiScene* imported = import(twoMeshDocument());
  ASSERT_NE(imported, nullptr);
  std::unique_ptr<aiScene> scene(importer_.GetOrphanedScene());
  aiMesh& mesh = *scene->mMeshes[0];
  mesh.mBones[0]->mWeights[0].mVertexId = 999;
  plinktest::CaptureStream out;
  const auto table = buildWeightTable(mesh);
  EXPECT_EQ(out.text(),
            "Skinned mesh a-geometry: 1 bone weights name vertices the mesh does not have; "
            "they are ignored\n");
  EXPECT_EQ(table.size(), 4u);
}

// Without animations the model still loads; the animator keeps the bind
// pose, in which the skinning matrices of SkinA (whose offsets invert the
// bind pose) are the identity.
TEST_F(SkinnedLoadingTest, AModelWithoutAnimationsLoadsInItsBindPose) {
  const aiScene* scene = import(twoMeshDocument(false));
  ASSERT_NE(scene, nullptr);
  SkinnedParts parts;
  plinktest::CaptureStream out;
  loadSkinnedParts(scene, parts);
  EXPECT_EQ(out.text().rfind("Numer of animations: 0\n", 0), 0u);
  EXPECT_TRUE(parts.animations.empty());
  ASSERT_NE(parts.animator, nullptr);
  EXPECT_EQ(parts.meshNode, scene->mRootNode->FindNode("SkinB"));
  parts.animator->evaluate(500.0, 1.0);
  const auto& matrices = parts.animator->boneMatrices(scene->mRootNode->FindNode("SkinA"));
  ASSERT_EQ(matrices.size(), 2u);
  for (const aiMatrix4x4& matrix : matrices) {
    EXPECT_TRUE(matrix.Equal(aiMatrix4x4(), 1e-5f));
  }
}

TEST_F(SkinnedLoadingTest, AMeshWithoutNormalsGetsZeroNormals) {
  ColladaDocument document = twoMeshDocument();
  document.skins[0].withNormals = false;
  const aiScene* scene = import(document);
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->mMeshes[0]->mNormals, nullptr);
  SkinnedParts parts;
  plinktest::CaptureStream quiet;
  loadSkinnedParts(scene, parts);
  ASSERT_FALSE(parts.skinnedMeshes.empty());
  EXPECT_EQ(parts.skinnedMeshes[0]->normals, std::vector<glm::vec3>(4, glm::vec3(0.0f)));
}

}  // namespace
}  // namespace plinkastrovenor::assets
