// Whole-game behaviour in process: a seeded level 1 with the shipped models,
// real Bullet detection, the controls and the frame order of the game.
// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AppWorld.h"
#include "TextOf.h"
#include "TestWorld.h"
#include "app/GameRules.h"
#include "game/GameState.h"
#include "game/Level.h"
#include "game/Rules.h"
#include "scene/Asteroid.h"

namespace app = plinkastrovenor::app;
namespace core = plinkastrovenor::core;
namespace game = plinkastrovenor::game;
namespace scene = plinkastrovenor::scene;
using plinktest::appWorld;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The first slice the ship reaches at level 1's speed only after the
// level's opening grace, when a blow costs a life again.
constexpr size_t kFirstSliceAfterGrace = 6;

bool holdsObject(const game::Level& level, size_t slice) {
  const char cell = level.grid[slice][1][1];
  return cell == game::kAsteroidCell || cell == game::kPumpkinCell;
}

// A level 1 whose first object on the flight axis is an asteroid within
// reach of a beam, with three empty slices after it.
struct CentreAsteroid {
  uint32_t seed;
  size_t slice;
};

// The first such level whose asteroid lies in one of the given slices (the
// grid's first two slices never hold one).
CentreAsteroid findLevelWithCentreAsteroid(size_t firstSlice = 2, size_t lastSlice = 24) {
  for (uint32_t seed = 1;; ++seed) {
    game::Level level(1);
    level.generate(seed);
    size_t slice = 2;
    while (slice <= lastSlice && !holdsObject(level, slice)) {
      ++slice;
    }
    bool usable = slice >= firstSlice && slice <= lastSlice && level.grid[slice][1][1] == game::kAsteroidCell;
    for (size_t before = 0; before < slice && usable; ++before) {
      usable = !holdsObject(level, before);
    }
    for (size_t after = slice + 1; after <= slice + 3 && usable; ++after) {
      usable = !holdsObject(level, after);
    }
    if (usable) {
      return {seed, slice};
    }
  }
}

class WholeGame : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plinktest::TestWorld::resourcesAvailable()) << "no generated Resources/ in the run directory: the asset generator did not make them";
    startLevel(findLevelWithCentreAsteroid(kFirstSliceAfterGrace));
  }

  // A fresh level 1 in play, its asteroid on the flight axis the target.
  void startLevel(const CentreAsteroid& found) {
    target_ = nullptr;
    level_.reset();
    level_ = std::make_unique<plinktest::TestWorld>(found.seed);
    for (const auto& asteroid : level_->world->asteroids) {
      if (asteroid->getPosition() == glm::vec3(0.0f, 0.0f, -4.0f * static_cast<float>(found.slice))) {
        target_ = asteroid.get();
      }
    }
    ASSERT_NE(target_, nullptr);
    appWorld().gameState->inMenu = false;
  }

  // Flies frames of dt until the player root is past z, returning the output.
  std::string flyUntil(float z, float dt = kFrame) {
    std::string out;
    while (level_->world->playerRoot->getPosition().z > z) {
      out += level_->frame(dt);
    }
    return out;
  }

  // The asteroids no longer intact.
  std::vector<const scene::Asteroid*> hitAsteroids() const {
    std::vector<const scene::Asteroid*> hit;
    for (const auto& asteroid : level_->world->asteroids) {
      if (!asteroid->intact) {
        hit.push_back(asteroid.get());
      }
    }
    return hit;
  }

  std::unique_ptr<plinktest::TestWorld> level_;
  scene::Asteroid* target_ = nullptr;
};

TEST_F(WholeGame, FlyingIntoAnAsteroidCostsExactlyOneLife) {
  // Culling (F8) would take the passed rock out of the level before its
  // tumble ends; this test watches the tumble to its end.
  appWorld().renderSettings.viewFrustumCulling = false;
  const float asteroidZ = target_->getPosition().z;
  std::string out = flyUntil(asteroidZ + 6.0f);
  EXPECT_EQ(out, "");
  EXPECT_TRUE(plinktest::TestWorld::draws(*target_));

  out = flyUntil(asteroidZ - 8.0f);
  EXPECT_EQ(plinktest::occurrences(out, "Collision (Asteroid,Spaceship)\nremaining lives 2/3\n"), 1u) << out;
  EXPECT_EQ(plinktest::occurrences(out, "Collision (Spaceship,Asteroid)\n"), 1u) << out;
  EXPECT_EQ(plinktest::occurrences(out, "remaining lives"), 1u) << out;
  EXPECT_EQ(appWorld().gameState->lives, 2);
  // Tumbled away in half a second and no longer drawn.
  EXPECT_TRUE(target_->gone);
  EXPECT_FALSE(plinktest::TestWorld::draws(*target_));
  EXPECT_TRUE(level_->world->spaceship->steady);

  EXPECT_FALSE(game::checkGameOver(*appWorld().gameState, *appWorld().services));
  EXPECT_FALSE(app::checkLevelCompletion(appWorld(), level_->world->playerRoot->getPosition(), appWorld().levelSeeds));
}

TEST_F(WholeGame, ABeamDestroysTheAsteroidAheadAndTheShipFliesThrough) {
  level_->heldKeys = {GLFW_KEY_LEFT_CONTROL};
  std::string out = level_->frame(kFrame);
  level_->heldKeys.clear();
  EXPECT_EQ(out, "pew pew!\nplaying laser sound on source Resources/sounds/laser_rifle_test.wav\n");

  std::optional<std::string> hitFrame;
  while (!hitFrame) {
    const std::string pass = level_->frame(kFrame);
    if (!pass.empty()) {
      hitFrame = pass;
    }
  }
  EXPECT_NE(hitFrame->find("Collision (Laser,Asteroid)\n"), std::string::npos) << *hitFrame;
  EXPECT_NE(hitFrame->find("Collision (Asteroid,Laser)\nplaying asteroid destruction sound on source "
                           "Resources/sounds/asteroid_destroyed.wav\n"),
            std::string::npos)
      << *hitFrame;
  EXPECT_TRUE(target_->gone);
  EXPECT_TRUE(plinktest::TestWorld::draws(*target_)) << "the rock bursts";
  EXPECT_EQ(level_->frame(kFrame), "Laser evaporated\n");
  EXPECT_TRUE(level_->world->spaceship->lasers.empty());
  // Its fragments fly for half a second and meet nothing.
  out.clear();
  for (int frame = 0; frame < 40; ++frame) {
    out += level_->frame(kFrame);
  }
  EXPECT_EQ(out, "");
  EXPECT_FALSE(plinktest::TestWorld::draws(*target_)) << "the burst is over";

  out = flyUntil(target_->getPosition().z - 8.0f);
  EXPECT_EQ(out.find("Collision"), std::string::npos) << out;
  EXPECT_EQ(appWorld().gameState->lives, 3);
}

TEST_F(WholeGame, ABeamThatHitsNothingEvaporatesAfterThreeSeconds) {
  // Along the right border no cell's object reaches the beam's lane. The
  // ship straightens out before firing: turned towards the border its
  // collision box would reach into the next lane.
  level_->heldKeys = {GLFW_KEY_D};
  while (level_->world->playerRoot->getPosition().x < 6.5f) {
    level_->frame(kFrame);
  }
  level_->heldKeys.clear();
  for (int frame = 0; frame < 20; ++frame) {
    level_->frame(kFrame);
  }
  ASSERT_EQ(level_->world->playerRoot->getPosition().x, 6.5f);
  level_->heldKeys = {GLFW_KEY_LEFT_CONTROL};
  EXPECT_EQ(level_->frame(kFrame).rfind("pew pew!\n", 0), 0u);
  level_->heldKeys.clear();

  std::string out;
  for (int frame = 1; frame < 179; ++frame) {  // 2.97 s
    out += level_->frame(kFrame);
  }
  EXPECT_EQ(out.find("Laser"), std::string::npos) << out;
  ASSERT_EQ(level_->world->spaceship->lasers.size(), 1u);
  out.clear();
  for (int frame = 0; frame < 6; ++frame) {  // 3.07 s
    out += level_->frame(kFrame);
  }
  EXPECT_EQ(plinktest::occurrences(out, "Laser evaporated\n"), 1u) << out;
  EXPECT_EQ(out.find("Collision (Laser"), std::string::npos) << out;
  EXPECT_TRUE(level_->world->spaceship->lasers.empty());
  EXPECT_EQ(appWorld().gameState->lives, 3);
}

TEST_F(WholeGame, TheMenuFreezesTheLevel) {
  appWorld().gameState->inMenu = true;
  const glm::mat4 root = level_->world->playerRoot->modelMatrix;
  const glm::mat4 spin = target_->transform;
  level_->heldKeys = {GLFW_KEY_D, GLFW_KEY_LEFT_SHIFT, GLFW_KEY_LEFT_CONTROL};
  for (int frame = 0; frame < 30; ++frame) {
    EXPECT_EQ(level_->frame(kFrame), "");
  }
  EXPECT_EQ(level_->world->playerRoot->modelMatrix, root);
  EXPECT_EQ(target_->transform, spin);
  EXPECT_TRUE(level_->world->spaceship->lasers.empty());
}

// A rock shot right at the start of a level is gone for good: it can no
// longer meet the ship or the tongue, which are still near the level start.
TEST_F(WholeGame, ARockShotAtTheLevelStartCostsNothingMore) {
  startLevel(findLevelWithCentreAsteroid(2, 2));
  level_->heldKeys = {GLFW_KEY_LEFT_CONTROL};
  std::string out = level_->frame(kFrame);
  level_->heldKeys.clear();
  for (int frame = 1; frame < 60; ++frame) {
    out += level_->frame(kFrame);
  }
  EXPECT_EQ(plinktest::occurrences(out, "Collision (Laser,Asteroid)\n"), 1u) << out;
  EXPECT_EQ(plinktest::occurrences(out, "Collision (Asteroid,Laser)\n"), 1u) << out;
  EXPECT_EQ(out.find("Spaceship"), std::string::npos) << out;
  EXPECT_EQ(out.find("Tongue"), std::string::npos) << out;
  EXPECT_EQ(appWorld().gameState->lives, 3);
  EXPECT_TRUE(target_->gone);
  EXPECT_FALSE(target_->inCollisionWorld());
}

// A beam flies 35 units per second on top of the ship's speed: at 4 frames
// per second it jumps 12 units a frame, far more than a rock is wide.
TEST_F(WholeGame, AShotDestroysTheSameRockAtAnyFrameRate) {
  const CentreAsteroid found = findLevelWithCentreAsteroid();
  for (const float dt : {kFrame, 0.25f}) {
    SCOPED_TRACE(dt);
    startLevel(found);
    level_->heldKeys = {GLFW_KEY_LEFT_CONTROL};
    std::string out = level_->frame(dt);
    level_->heldKeys.clear();
    ASSERT_EQ(out.rfind("pew pew!\n", 0), 0u) << out;
    // Until the hit, at most the beam's three seconds, never as far as the rock.
    for (float flown = dt; flown < 3.0f && out.find("Collision") == std::string::npos &&
                           level_->world->playerRoot->getPosition().z > target_->getPosition().z + 4.0f;
         flown += dt) {
      out += level_->frame(dt);
    }
    EXPECT_EQ(plinktest::occurrences(out, "Collision (Laser,Asteroid)\nCollision (Asteroid,Laser)\n"), 1u) << out;
    EXPECT_EQ(hitAsteroids(), std::vector<const scene::Asteroid*>{target_});
    EXPECT_TRUE(target_->gone);
    EXPECT_EQ(appWorld().gameState->lives, 3);
  }
}

// The ship does not pass through a rock between two frames either: at the
// top speed of 100 and 10 frames per second it jumps 10 units a frame.
TEST_F(WholeGame, FlyingIntoARockCostsOneLifeAtAnyFrameRateAndSpeed) {
  const CentreAsteroid found = findLevelWithCentreAsteroid(kFirstSliceAfterGrace);
  const struct {
    float dt;
    double speed;  // 0: the level's own
  } cases[] = {{kFrame, 0.0}, {0.25f, 0.0}, {kFrame, 100.0}, {0.1f, 100.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "dt " << c.dt << ", speed " << c.speed);
    startLevel(found);
    if (c.speed > 0.0) {
      appWorld().gameState->speed = c.speed;
      // At the top speed the rock comes long before the level's opening
      // grace is over; this is about the blow, not the grace.
      appWorld().gameState->lifeGraceLeft = 0.0f;
    }
    const std::string out = flyUntil(target_->getPosition().z - 2.0f, c.dt);
    EXPECT_EQ(plinktest::occurrences(out, "Collision (Asteroid,Spaceship)\nremaining lives 2/3\n"), 1u) << out;
    EXPECT_EQ(plinktest::occurrences(out, "Collision (Spaceship,Asteroid)\n"), 1u) << out;
    EXPECT_EQ(plinktest::occurrences(out, "remaining lives"), 1u) << out;
    EXPECT_EQ(hitAsteroids(), std::vector<const scene::Asteroid*>{target_});
    EXPECT_EQ(appWorld().gameState->lives, 2);
  }
}

}  // namespace
