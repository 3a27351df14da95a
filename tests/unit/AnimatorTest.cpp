// The animator against hand-computed poses of a small COLLADA bone chain.
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "ColladaFixture.h"
#include "assets/Animator.h"
#include "assets/ImportFlags.h"

namespace plinkastrovenor::assets {
namespace {

using plinktest::ColladaDocument;
using plinktest::ColladaSkin;
using plinktest::identityMatrix;
using plinktest::RowMatrix;
using plinktest::translationMatrix;

// Rotation about z by angleDegrees, uniform scale, then the translation.
RowMatrix trs(float x, float y, float z, float angleDegrees = 0.0f, float scale = 1.0f) {
  RowMatrix m = plinktest::rotationZMatrix(angleDegrees, x, y, z);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      m[static_cast<size_t>(row * 4 + column)] *= scale;
    }
  }
  return m;
}

void expectMatrixNear(const aiMatrix4x4& actual, const RowMatrix& expected,
                      const std::string& what) {
  for (unsigned row = 0; row < 4; ++row) {
    for (unsigned column = 0; column < 4; ++column) {
      EXPECT_NEAR(actual[row][column], expected[row * 4 + column], 1e-4)
          << what << ", row " << row << ", column " << column;
    }
  }
}

// Scene root "Scene" (added by the importer) with two branches:
//   Armature (undriven, file transform T(0,0,5)) -> Bone0 -> Bone1
//   Skin (T(1,0,0)), which carries the mesh skinned to Bone0 and Bone1.
// Bone0: position (0,1,0) throughout, uniform scale 1, 2, 3 at 0, 1.5, 3 s.
// Bone1: position (0,2,0), (4,2,0), (2,2,0) at 0, 1, 2 s, with a quarter
// turn about z at 1 s; it has no key after 2 s, so 2..3 s runs towards key 0.
ColladaDocument chainDocument(bool animated = true) {
  ColladaDocument document;
  document.nodes = {{"Armature", "", translationMatrix(0, 0, 5), ""},
                    {"Bone0", "Armature", translationMatrix(0, 1, 0), ""},
                    {"Bone1", "Bone0", translationMatrix(0, 2, 0), ""},
                    {"Skin", "", translationMatrix(1, 0, 0), "skin"}};
  ColladaSkin skin;
  skin.id = "skin";
  skin.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  skin.triangles = {0, 1, 2};
  skin.joints = {"Bone0", "Bone1"};
  // Bind pose globals are T(0,1,5) and T(0,3,5); the skin node's T(1,0,0)
  // is part of the bind too, so the inverse binds undo both.
  skin.inverseBinds = {translationMatrix(1, -1, -5), translationMatrix(1, -3, -5)};
  skin.influences = {{{0, 1.0f}}, {{1, 1.0f}}, {{0, 0.5f}, {1, 0.5f}}};
  document.skins = {skin};
  if (animated) {
    document.tracks = {
        {"Bone0", {0.0f, 1.5f, 3.0f}, {trs(0, 1, 0, 0, 1), trs(0, 1, 0, 0, 2), trs(0, 1, 0, 0, 3)}},
        {"Bone1", {0.0f, 1.0f, 2.0f}, {trs(0, 2, 0), trs(4, 2, 0, 90), trs(2, 2, 0)}}};
  }
  return document;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // Imports the document with the loader's flags and keeps the scene, which
  // tests may then edit.
  void load(const ColladaDocument& document) {
    Assimp::Importer importer;
    const std::string path = directory_.write("chain.dae", document.text());
    ASSERT_NE(importer.ReadFile(path, plinkastrovenor::assets::kImportFlags), nullptr)
        << importer.GetErrorString();
    scene_.reset(importer.GetOrphanedScene());
    animator_ = std::make_unique<Animator>(scene_.get());
  }

  const aiNode* node(const char* name) const { return scene_->mRootNode->FindNode(name); }
  const AnimationNode& mirror(const char* name) const { return *animator_->nodeFor(node(name)); }

  aiNodeAnim& channel(const char* name) const {
    const aiAnimation* animation = scene_->mAnimations[0];
    for (unsigned c = 0; c < animation->mNumChannels; ++c) {
      if (std::string(animation->mChannels[c]->mNodeName.C_Str()) == name) {
        return *animation->mChannels[c];
      }
    }
    throw std::runtime_error(std::string("no channel ") + name);
  }

  // Time in the file's ticks (milliseconds for COLLADA under Assimp 5.2).
  void evaluateAtTick(double tick) {
    animator_->evaluate(tick, scene_->mAnimations[0]->mTicksPerSecond);
  }

  plinktest::TempDirectory directory_;
  std::unique_ptr<aiScene> scene_;
  std::unique_ptr<Animator> animator_;
};

// Pins down what Assimp 5.2 makes of the fixture, which every other test
// here relies on: node ids as names, an extra root named after the visual
// scene, one animation in milliseconds with all three key kinds per key.
TEST_F(AnimatorTest, AssimpReadsTheFixtureAsWritten) {
  load(chainDocument());
  EXPECT_STREQ(scene_->mRootNode->mName.C_Str(), "Scene");
  ASSERT_NE(node("Bone1"), nullptr);
  EXPECT_EQ(node("Bone1")->mParent, node("Bone0"));
  ASSERT_EQ(scene_->mNumAnimations, 1u);
  const aiAnimation& animation = *scene_->mAnimations[0];
  EXPECT_DOUBLE_EQ(animation.mTicksPerSecond, 1000.0);
  EXPECT_DOUBLE_EQ(animation.mDuration, 3000.0);
  const aiNodeAnim& bone1 = channel("Bone1");
  ASSERT_EQ(bone1.mNumPositionKeys, 3u);
  EXPECT_EQ(bone1.mNumRotationKeys, 3u);
  EXPECT_EQ(bone1.mNumScalingKeys, 3u);
  EXPECT_DOUBLE_EQ(bone1.mPositionKeys[1].mTime, 1000.0);
  EXPECT_FLOAT_EQ(bone1.mPositionKeys[1].mValue.x, 4.0f);
  ASSERT_EQ(scene_->mNumMeshes, 1u);
  ASSERT_EQ(scene_->mMeshes[0]->mNumBones, 2u);
  EXPECT_STREQ(scene_->mMeshes[0]->mBones[1]->mName.C_Str(), "Bone1");
  EXPECT_FLOAT_EQ(scene_->mMeshes[0]->mBones[1]->mOffsetMatrix.b4, -3.0f);
}

struct PoseCase {
  const char* what;
  double tick;
  RowMatrix bone0;
  RowMatrix bone1;
};

// Position and rotation blend between keys, scaling steps; times past the
// duration wrap; after Bone1's last key the pose runs back towards key 0.
TEST_F(AnimatorTest, LocalTransformsFollowTheKeys) {
  const PoseCase cases[] = {
      {"at the first key", 0, trs(0, 1, 0), trs(0, 2, 0)},
      {"halfway to the second key", 500, trs(0, 1, 0), trs(2, 2, 0, 45)},
      {"scaling holds key 0 until key 1", 1400, trs(0, 1, 0), trs(3.2f, 2, 0, 54)},
      {"scaling jumps at key 1", 1500, trs(0, 1, 0, 0, 2), trs(3, 2, 0, 45)},
      {"between the last key and the first", 2500, trs(0, 1, 0, 0, 2), trs(1, 2, 0)},
      {"past the duration wraps", 3500, trs(0, 1, 0), trs(2, 2, 0, 45)},
  };
  load(chainDocument());
  for (const PoseCase& pose : cases) {
    evaluateAtTick(pose.tick);
    expectMatrixNear(mirror("Bone0").localTransform, pose.bone0, std::string(pose.what) + ", Bone0");
    expectMatrixNear(mirror("Bone1").localTransform, pose.bone1, std::string(pose.what) + ", Bone1");
  }
}

TEST_F(AnimatorTest, TimeInMillisecondsIsScaledByTicksPerSecond) {
  load(chainDocument());
  animator_->evaluate(0.5, 1000000.0);  // 500 ticks
  expectMatrixNear(mirror("Bone1").localTransform, trs(2, 2, 0, 45), "a million ticks per second");
  animator_->evaluate(250.0, 0.0);  // 0 counts as 1: 0.25 ticks
  expectMatrixNear(mirror("Bone1").localTransform, trs(0.001f, 2, 0, 0.0225f),
                   "zero ticks per second");
}

// Running the clock back must restart the key search: resuming from the
// later key would extrapolate backwards from it instead.
TEST_F(AnimatorTest, KeySearchRestartsWhenTimeRunsBack) {
  load(chainDocument());
  evaluateAtTick(1500);
  evaluateAtTick(2500);
  EXPECT_DOUBLE_EQ(animator_->lastTime(), 2500.0);
  evaluateAtTick(500);
  EXPECT_DOUBLE_EQ(animator_->lastTime(), 500.0);
  expectMatrixNear(mirror("Bone1").localTransform, trs(2, 2, 0, 45), "Bone1 after running back");
  expectMatrixNear(mirror("Bone0").localTransform, trs(0, 1, 0), "Bone0 after running back");
}

TEST_F(AnimatorTest, EqualKeyTimesGiveTheEarlierKeyWithoutInterpolating) {
  load(chainDocument());
  aiNodeAnim& bone1 = channel("Bone1");
  delete[] bone1.mPositionKeys;
  bone1.mNumPositionKeys = 3;
  bone1.mPositionKeys = new aiVectorKey[3]{{500.0, aiVector3D(1, 0, 0)},
                                           {500.0, aiVector3D(9, 9, 9)},
                                           {1500.0, aiVector3D(3, 0, 0)}};
  // Before the first key the pair (500, 500) has dt 0.
  evaluateAtTick(200);
  EXPECT_FLOAT_EQ(mirror("Bone1").localTransform.a4, 1.0f);
  EXPECT_FLOAT_EQ(mirror("Bone1").localTransform.b4, 0.0f);
  // Past both, the later of the equal keys leads into the next one.
  evaluateAtTick(1000);
  EXPECT_FLOAT_EQ(mirror("Bone1").localTransform.a4, 6.0f);
  EXPECT_FLOAT_EQ(mirror("Bone1").localTransform.b4, 4.5f);
}

struct MissingKeysCase {
  const char* what;
  bool positions;
  bool rotations;
  bool scalings;
  RowMatrix bone0At2000;
  RowMatrix bone1At500;
};

TEST_F(AnimatorTest, MissingKeyKindsUseNeutralValues) {
  const MissingKeysCase cases[] = {
      {"no position keys", false, true, true, trs(0, 0, 0, 0, 2), trs(0, 0, 0, 45)},
      {"no rotation keys", true, false, true, trs(0, 1, 0, 0, 2), trs(2, 2, 0)},
      {"no scaling keys", true, true, false, trs(0, 1, 0), trs(2, 2, 0, 45)},
      {"no keys at all", false, false, false, identityMatrix(), identityMatrix()},
  };
  for (const MissingKeysCase& test : cases) {
    load(chainDocument());
    for (const char* name : {"Bone0", "Bone1"}) {
      aiNodeAnim& keys = channel(name);
      if (!test.positions) {
        delete[] keys.mPositionKeys;
        keys.mPositionKeys = nullptr;
        keys.mNumPositionKeys = 0;
      }
      if (!test.rotations) {
        delete[] keys.mRotationKeys;
        keys.mRotationKeys = nullptr;
        keys.mNumRotationKeys = 0;
      }
      if (!test.scalings) {
        delete[] keys.mScalingKeys;
        keys.mScalingKeys = nullptr;
        keys.mNumScalingKeys = 0;
      }
    }
    evaluateAtTick(2000);
    expectMatrixNear(mirror("Bone0").localTransform, test.bone0At2000, test.what);
    evaluateAtTick(500);
    expectMatrixNear(mirror("Bone1").localTransform, test.bone1At500, test.what);
  }
}

TEST_F(AnimatorTest, UndrivenNodesKeepTheirFileTransform) {
  load(chainDocument());
  evaluateAtTick(500);
  EXPECT_EQ(mirror("Armature").channelIndex, -1);
  expectMatrixNear(mirror("Armature").localTransform, translationMatrix(0, 0, 5), "Armature");
  expectMatrixNear(mirror("Skin").localTransform, translationMatrix(1, 0, 0), "Skin");
  // Globals chain through the undriven parent.
  expectMatrixNear(mirror("Bone0").globalTransform, translationMatrix(0, 1, 5), "Bone0 global");
  expectMatrixNear(mirror("Bone1").globalTransform, trs(2, 3, 5, 45), "Bone1 global");
}

// inverse(Skin) x bone global x offset, worked out by hand at 500 ticks:
// Bone0 T(0,1,5): T(-1,0,0) T(0,1,5) T(1,-1,-5) = identity.
// Bone1 T(2,3,5) R45: T(-1,0,0) T(2,3,5) R45 T(1,-3,-5) = R45 with
// translation (1,3,0) + R45 (1,-3,0) = (1 + 2.8284, 3 - 1.4142, 0).
TEST_F(AnimatorTest, BoneMatricesCombineMeshNodeBoneNodeAndOffset) {
  load(chainDocument());
  const aiNode* skin = node("Skin");
  const auto& bindPose = animator_->boneMatrices(skin);
  ASSERT_EQ(bindPose.size(), 2u);
  expectMatrixNear(bindPose[0], identityMatrix(), "bind pose, Bone0");
  expectMatrixNear(bindPose[1], identityMatrix(), "bind pose, Bone1");

  evaluateAtTick(500);
  const auto& posed = animator_->boneMatrices(skin);
  ASSERT_EQ(posed.size(), 2u);
  expectMatrixNear(posed[0], identityMatrix(), "posed, Bone0");
  expectMatrixNear(posed[1], trs(1 + 2 * std::sqrt(2.0f), 3 - std::sqrt(2.0f), 0, 45),
                   "posed, Bone1");
}

TEST_F(AnimatorTest, BoneMatricesOfANodeWithoutMeshesLeaveTheListAlone) {
  load(chainDocument());
  evaluateAtTick(500);  // two channels: two local transforms
  const auto before = animator_->matrices();
  for (const aiNode* meshless : {node("Armature"), static_cast<const aiNode*>(nullptr)}) {
    EXPECT_EQ(animator_->boneMatrices(meshless), before);
  }
}

TEST_F(AnimatorTest, NonPositiveDurationLeavesEverythingUntouched) {
  for (const double duration : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    load(chainDocument());
    evaluateAtTick(500);
    const aiMatrix4x4 bone1 = mirror("Bone1").localTransform;
    const auto matrices = animator_->matrices();
    scene_->mAnimations[0]->mDuration = duration;
    evaluateAtTick(1500);
    EXPECT_EQ(mirror("Bone1").localTransform, bone1) << "duration " << duration;
    EXPECT_EQ(animator_->matrices(), matrices) << "duration " << duration;
    EXPECT_DOUBLE_EQ(animator_->lastTime(), 500.0) << "duration " << duration;
  }
}

TEST_F(AnimatorTest, ASingularMeshNodeGivesNotANumber) {
  ColladaDocument document = chainDocument();
  document.nodes[3].transform = plinktest::scaleMatrix(0, 1, 1);
  load(document);
  const auto& matrices = animator_->boneMatrices(node("Skin"));
  ASSERT_EQ(matrices.size(), 2u);
  EXPECT_TRUE(std::isnan(matrices[0].a1));
}

// Without animations the animator still mirrors the tree, so evaluation is a
// no-op and the bone matrices describe the bind pose.
TEST_F(AnimatorTest, SceneWithoutAnimationsStaysInTheBindPose) {
  load(chainDocument(false));
  ASSERT_EQ(scene_->mNumAnimations, 0u);
  EXPECT_EQ(animator_->currentAnimation(), nullptr);
  EXPECT_EQ(animator_->currentIndex(), -1);
  animator_->evaluate(500.0, 1.0);
  EXPECT_TRUE(animator_->matrices().empty());
  expectMatrixNear(mirror("Bone1").globalTransform, translationMatrix(0, 3, 5), "Bone1 global");
  const auto& matrices = animator_->boneMatrices(node("Skin"));
  ASSERT_EQ(matrices.size(), 2u);
  expectMatrixNear(matrices[1], identityMatrix(), "Bone1");
}

}  // namespace
}  // namespace plinkastrovenor::assets
