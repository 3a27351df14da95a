// The tongue's animation clock (sway, shot, restart, short clips), how the
// clock reaches a real clip, and the tongue's collision reports.
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "CaptureStdout.h"
#include "ColladaFixture.h"
#include "assets/Animator.h"
#include "assets/ImportFlags.h"
#include "scene/Tongue.h"

namespace plinkastrovenor::scene {
namespace {

constexpr char kComplete[] = "Shooting tongue animation complete\n";

std::unique_ptr<Tongue> tongueWithClip(float duration, float ticksPerSecond) {
  auto tongue = std::make_unique<Tongue>(glm::mat4(1.0f), kTongueType, nullptr, nullptr, nullptr);
  tongue->animations = {{duration, ticksPerSecond}};
  return tongue;
}

// What the action controls do on Space.
void pressSpace(Tongue& tongue) {
  tongue.shooting = true;
  tongue.swingingBack = false;
  tongue.animationTime = kSwayStart;
}

// Seconds of play from now until a running shot reports its end (the update
// that prints counts), or -1 when it has not ended within limit seconds.
float playUntilShotEnds(Tongue& tongue, float dt, float limit = 10.0f) {
  float played = 0.0f;
  while (played < limit) {
    played += dt;
    tongue.update(dt);
    if (!tongue.shooting) {
      return played;
    }
  }
  return -1.0f;
}

// ---- sway --------------------------------------------------------------------

struct SwayCase {
  const char* what;
  float dt;
  int framesPerHalfCycle;  // frames from one end of the sway to the other
};

TEST(TongueClockTest, SwaysBetweenItsEndsAtSevenTenthsOfRealTime) {
  const SwayCase cases[] = {
      {"60 fps", 1.0f / 60.0f, 13},  // 0.15 / (0.7 / 60) = 12.9 frames
      {"30 fps", 1.0f / 30.0f, 7},
      {"a hitch longer than the sway", 0.5f, 1},
  };
  for (const SwayCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto tongue = tongueWithClip(1300.0f, 1000.0f);
    plinktest::CaptureStream out;
    for (int cycle = 0; cycle < 3; ++cycle) {
      for (int frame = 1; frame <= c.framesPerHalfCycle; ++frame) {
        tongue->update(c.dt);
        if (frame < c.framesPerHalfCycle) {
          EXPECT_NEAR(tongue->animationTime, kSwayStart + kSwaySpeed * c.dt * frame, 1e-4f);
          EXPECT_FALSE(tongue->swingingBack);
        }
      }
      EXPECT_FLOAT_EQ(tongue->animationTime, kSwayEnd);
      EXPECT_TRUE(tongue->swingingBack);
      for (int frame = 1; frame <= c.framesPerHalfCycle; ++frame) {
        tongue->update(c.dt);
        if (frame < c.framesPerHalfCycle) {
          EXPECT_NEAR(tongue->animationTime, kSwayEnd - kSwaySpeed * c.dt * frame, 1e-4f);
          EXPECT_TRUE(tongue->swingingBack);
        }
      }
      EXPECT_FLOAT_EQ(tongue->animationTime, kSwayStart);
      EXPECT_FALSE(tongue->swingingBack);
    }
    EXPECT_FALSE(tongue->shooting);
    EXPECT_EQ(out.text(), "");
  }
}

TEST(TongueClockTest, StandsStillWhileTheWorldIsFrozen) {
  const auto tongue = tongueWithClip(1300.0f, 1000.0f);
  pressSpace(*tongue);
  tongue->update(0.0f);
  tongue->update(0.0f);
  EXPECT_TRUE(tongue->shooting);
  EXPECT_FLOAT_EQ(tongue->animationTime, kSwayStart);
}

// ---- shot --------------------------------------------------------------------

struct ClipCase {
  const char* what;
  float duration;
  float ticksPerSecond;
  float shotEnd;
};

// The shot ends 0.2 s before the clip does, whatever unit the file counts in.
TEST(TongueClockTest, AShotEndsTwoTenthsOfASecondBeforeTheClip) {
  const ClipCase cases[] = {
      {"50 ticks at 24 per second", 50.0f, 24.0f, 50.0f / 24.0f - 0.2f},
      {"milliseconds, as Assimp reads COLLADA", 1300.0f, 1000.0f, 1.1f},
      {"seconds", 1.3f, 1.0f, 1.1f},
      {"no rate given counts seconds, as the animator does", 1.3f, 0.0f, 1.1f},
  };
  const float dt = 0.01f;
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto tongue = tongueWithClip(c.duration, c.ticksPerSecond);
    EXPECT_FLOAT_EQ(tongue->shotEnd(), c.shotEnd);
    tongue->swingingBack = true;  // Space also interrupts a sway running back
    pressSpace(*tongue);
    plinktest::CaptureStream out;
    const float played = playUntilShotEnds(*tongue, dt);
    // The shot runs at real time from 0.38; the update that finds the clock
    // at the end or later finishes it.
    EXPECT_GE(played, c.shotEnd - kSwayStart);
    EXPECT_LE(played, c.shotEnd - kSwayStart + 2.5f * dt);
    EXPECT_EQ(out.text(), kComplete);
    // The same update already sways forward again from 0.38.
    EXPECT_FALSE(tongue->swingingBack);
    EXPECT_NEAR(tongue->animationTime, kSwayStart + kSwaySpeed * dt, 1e-6f);
  }
}

TEST(TongueClockTest, SpaceDuringAShotRestartsIt) {
  const auto tongue = tongueWithClip(1300.0f, 1000.0f);
  const float dt = 0.01f;
  plinktest::CaptureStream out;
  pressSpace(*tongue);
  for (int frame = 0; frame < 50; ++frame) {
    tongue->update(dt);
  }
  ASSERT_TRUE(tongue->shooting);
  ASSERT_NEAR(tongue->animationTime, 0.88f, 1e-3f);
  pressSpace(*tongue);
  const float played = playUntilShotEnds(*tongue, dt);
  EXPECT_NEAR(played, 1.1f - kSwayStart, 2.5f * dt);
  EXPECT_EQ(out.text(), kComplete);
}

TEST(TongueClockTest, ReportsEachShotOnce) {
  const auto tongue = tongueWithClip(1300.0f, 1000.0f);
  plinktest::CaptureStream out;
  std::string expected;
  for (int shot = 0; shot < 3; ++shot) {
    pressSpace(*tongue);
    ASSERT_GT(playUntilShotEnds(*tongue, 1.0f / 60.0f), 0.0f);
    for (int frame = 0; frame < 60; ++frame) {
      tongue->update(1.0f / 60.0f);
    }
    expected += kComplete;
    EXPECT_EQ(out.text(), expected);
  }
}

// Clips whose shot end falls before or inside the sway: the sway keeps its
// full range without reporting anything, and a shot ends at the latest on
// reaching the end, with one report.
TEST(TongueClockTest, AClipShorterThanTheSwayNeitherStallsNorReportsEveryFrame) {
  const ClipCase cases[] = {
      {"a clip of no length", 0.0f, 1000.0f, -0.2f},
      {"0.3 s: ends before the sway starts", 300.0f, 1000.0f, 0.1f},
      {"0.58 s: ends where the sway starts", 580.0f, 1000.0f, 0.38f},
      {"0.65 s: ends inside the sway", 650.0f, 1000.0f, 0.45f},
  };
  const float dt = 1.0f / 60.0f;
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto tongue = tongueWithClip(c.duration, c.ticksPerSecond);
    EXPECT_NEAR(tongue->shotEnd(), c.shotEnd, 1e-6f);
    plinktest::CaptureStream out;
    bool reachedTop = false;
    bool cameBack = false;
    for (int frame = 0; frame < 60; ++frame) {
      tongue->update(dt);
      EXPECT_GE(tongue->animationTime, kSwayStart);
      EXPECT_LE(tongue->animationTime, kSwayEnd);
      reachedTop = reachedTop || tongue->animationTime == kSwayEnd;
      cameBack = cameBack || (reachedTop && tongue->animationTime == kSwayStart);
    }
    EXPECT_TRUE(reachedTop);
    EXPECT_TRUE(cameBack);
    EXPECT_EQ(out.text(), "");

    pressSpace(*tongue);
    const float played = playUntilShotEnds(*tongue, dt);
    EXPECT_GT(played, 0.0f);
    EXPECT_LE(played, std::max(c.shotEnd - kSwayStart, 0.0f) + 2.5f * dt);
    for (int frame = 0; frame < 60; ++frame) {
      tongue->update(dt);
    }
    EXPECT_FALSE(tongue->shooting);
    EXPECT_EQ(out.text(), kComplete);
  }
}

// ---- the clock on a real clip ------------------------------------------------

// One bone "Bone" under the top-level node "Armature" and a mesh "Skin"
// wholly weighted to it. Bind pose: the bone at (0, 2, 0). The track moves it
// from (0, 2, 0) at 0 s to (10, 2, 0) at 1 s, so the skinning matrix at clip
// time s translates by (10 s, 0, 0).
plinktest::ColladaDocument slidingBone(bool animated) {
  using plinktest::translationMatrix;
  plinktest::ColladaDocument document;
  document.nodes = {{"Armature", "", plinktest::identityMatrix(), ""},
                    {"Bone", "Armature", translationMatrix(0, 2, 0), ""},
                    {"Skin", "", plinktest::identityMatrix(), "skin"}};
  plinktest::ColladaSkin skin;
  skin.id = "skin";
  skin.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  skin.triangles = {0, 1, 2};
  skin.joints = {"Bone"};
  skin.inverseBinds = {translationMatrix(0, -2, 0)};
  skin.influences = {{{0, 1.0f}}, {{0, 1.0f}}, {{0, 1.0f}}};
  document.skins = {skin};
  if (animated) {
    document.tracks = {{"Bone", {0.0f, 1.0f}, {translationMatrix(0, 2, 0), translationMatrix(10, 2, 0)}}};
  }
  return document;
}

class TonguePoseTest : public ::testing::Test {
 protected:
  // Imports the document as the model loader does and hands the tongue the
  // clip, the animator and the mesh node.
  void load(bool animated) {
    Assimp::Importer importer;
    const std::string path = directory_.write("sliding.dae", slidingBone(animated).text());
    ASSERT_NE(importer.ReadFile(path, plinkastrovenor::assets::kImportFlags), nullptr)
        << importer.GetErrorString();
    scene_.reset(importer.GetOrphanedScene());
    animator_ = std::make_unique<assets::Animator>(scene_.get());
    tongue_ = std::make_unique<Tongue>(glm::mat4(1.0f), kTongueType, nullptr, nullptr, nullptr);
    for (unsigned a = 0; a < scene_->mNumAnimations; ++a) {
      const aiAnimation& clip = *scene_->mAnimations[a];
      tongue_->animations.push_back({static_cast<float>(clip.mDuration),
                                     static_cast<float>(clip.mTicksPerSecond)});
    }
    tongue_->animator = animator_.get();
    tongue_->meshNode = scene_->mRootNode->FindNode("Skin");
    ASSERT_NE(tongue_->meshNode, nullptr);
  }

  // Rewrites the clip as a file counting ticksPerSecond ticks per second.
  void recountClip(double ticksPerSecond, float statedRate) {
    aiAnimation& clip = *scene_->mAnimations[0];
    const double factor = ticksPerSecond / clip.mTicksPerSecond;
    clip.mDuration *= factor;
    clip.mTicksPerSecond = statedRate;
    for (unsigned c = 0; c < clip.mNumChannels; ++c) {
      aiNodeAnim& channel = *clip.mChannels[c];
      for (unsigned k = 0; k < channel.mNumPositionKeys; ++k) channel.mPositionKeys[k].mTime *= factor;
      for (unsigned k = 0; k < channel.mNumRotationKeys; ++k) channel.mRotationKeys[k].mTime *= factor;
      for (unsigned k = 0; k < channel.mNumScalingKeys; ++k) channel.mScalingKeys[k].mTime *= factor;
    }
    tongue_->animations = {{static_cast<float>(clip.mDuration), statedRate}};
  }

  plinktest::TempDirectory directory_;
  std::unique_ptr<aiScene> scene_;
  std::unique_ptr<assets::Animator> animator_;
  std::unique_ptr<Tongue> tongue_;
};

struct RateCase {
  const char* what;
  double ticksPerSecond;  // how the file counts its key times
  float statedRate;       // what the file states as its rate
};

TEST_F(TonguePoseTest, ThePoseFollowsTheClockInSecondsWhateverTheFileCountsIn) {
  const RateCase cases[] = {
      {"milliseconds, as Assimp reads COLLADA", 1000.0, 1000.0f},
      {"seconds", 1.0, 1.0f},
      {"seconds with no rate given", 1.0, 0.0f},
      {"24 ticks per second", 24.0, 24.0f},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(c.what);
    load(true);
    ASSERT_DOUBLE_EQ(scene_->mAnimations[0]->mTicksPerSecond, 1000.0);
    recountClip(c.ticksPerSecond, c.statedRate);
    // Half a second into the clip: the bone is halfway.
    tongue_->shooting = true;
    tongue_->animationTime = 0.5f;
    tongue_->update(0.0f);
    ASSERT_EQ(tongue_->boneTransforms.size(), 1u);
    EXPECT_NEAR(tongue_->boneTransforms[0][3].x, 5.0f, 1e-3f);
    EXPECT_NEAR(tongue_->boneTransforms[0][3].y, 0.0f, 1e-5f);
    // And a quarter of a second later it has moved on by 2.5.
    tongue_->update(0.25f);
    EXPECT_NEAR(tongue_->boneTransforms[0][3].x, 7.5f, 1e-3f);
  }
}

TEST_F(TonguePoseTest, WithoutAClipTheTongueKeepsItsBindPose) {
  load(false);
  ASSERT_TRUE(tongue_->animations.empty());
  plinktest::CaptureStream out;
  for (int frame = 0; frame < 30; ++frame) {
    tongue_->update(1.0f / 60.0f);
    ASSERT_EQ(tongue_->boneTransforms.size(), 1u);
    EXPECT_EQ(tongue_->boneTransforms[0], glm::mat4(1.0f));
  }
  pressSpace(*tongue_);
  tongue_->update(1.0f / 60.0f);
  EXPECT_FALSE(tongue_->shooting);
  EXPECT_EQ(tongue_->boneTransforms[0], glm::mat4(1.0f));
  EXPECT_EQ(out.text(), kComplete);
}

// ---- collisions --------------------------------------------------------------

struct ReportCase {
  int32_t partner;
  const char* line;
};

TEST(TongueCollisionTest, ReportsItsPartner) {
  const ReportCase cases[] = {
      {kAsteroidType, "Collision (Tongue,Asteroid)\n"},
      {kPumpkinType, "Collision (Tongue,Pumpkin)\n"},
      {kSpaceshipType, "Tongue collided with something else than Asteroid/Pumpkin1\n"},
      {kLaserBeamType, "Tongue collided with something else than Asteroid/Pumpkin5\n"},
      {-7, "Tongue collided with something else than Asteroid/Pumpkin-7\n"},
  };
  for (const ReportCase& c : cases) {
    const auto tongue = tongueWithClip(1300.0f, 1000.0f);
    plinktest::CaptureStream out;
    tongue->onCollision(c.partner);
    EXPECT_EQ(out.text(), c.line);
    EXPECT_FALSE(tongue->shooting);
    EXPECT_FLOAT_EQ(tongue->animationTime, kSwayStart);
  }
}

}  // namespace
}  // namespace plinkastrovenor::scene
