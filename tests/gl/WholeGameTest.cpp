// Whole-game behaviour in process: a seeded level 1 with the shipped models,
// real Bullet detection, the controls and the frame order of the game.
// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TestWorld.h"
#include "app/AppState.h"
#include "app/GameRules.h"
#include "game/Level.h"
#include "scene/Asteroid.h"

namespace app = plinkastrovenor::app;
namespace game = plinkastrovenor::game;
namespace scene = plinkastrovenor::scene;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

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

CentreAsteroid findLevelWithCentreAsteroid() {
  for (uint32_t seed = 1;; ++seed) {
    game::levelSeedSource = [seed] { return seed; };
    game::Level level(1);
    level.generate();
    size_t slice = 2;  // leave room to get going
    while (slice < 25 && !holdsObject(level, slice)) {
      ++slice;
    }
    bool usable = slice < 25 && level.grid[slice][1][1] == game::kAsteroidCell;
    for (size_t before = 0; before < slice && usable; ++before) {
      usable = !holdsObject(level, before);
    }
    for (size_t after = slice + 1; after <= slice + 3 && usable; ++after) {
      usable = !holdsObject(level, after);
    }
    if (usable) {
      game::levelSeedSource = game::osRandomSeed;
      return {seed, slice};
    }
  }
}

class WholeGame : public testing::Test {
 protected:
  void SetUp() override {
    if (!plinktest::TestWorld::resourcesAvailable()) {
      GTEST_SKIP() << "no generated Resources/ in the run directory";
    }
    const CentreAsteroid found = findLevelWithCentreAsteroid();
    level_ = std::make_unique<plinktest::TestWorld>(found.seed);
    for (const auto& asteroid : level_->world->asteroids) {
      if (asteroid->getPosition() == glm::vec3(0.0f, 0.0f, -4.0f * static_cast<float>(found.slice))) {
        target_ = asteroid.get();
      }
    }
    ASSERT_NE(target_, nullptr);
    app::gameState->inMenu = false;
  }

  // Flies frames until the player root is past z, returning the output.
  std::string flyUntil(float z) {
    std::string out;
    while (level_->world->playerRoot->getPosition().z > z) {
      out += level_->frame(kFrame);
    }
    return out;
  }

  std::unique_ptr<plinktest::TestWorld> level_;
  scene::Asteroid* target_ = nullptr;
};

TEST_F(WholeGame, FlyingIntoAnAsteroidCostsExactlyOneLife) {
  const float asteroidZ = target_->getPosition().z;
  std::string out = flyUntil(asteroidZ + 6.0f);
  EXPECT_EQ(out, "");
  EXPECT_TRUE(plinktest::TestWorld::draws(*target_));

  out = flyUntil(asteroidZ - 8.0f);
  EXPECT_EQ(occurrences(out, "Collision (Asteroid,Spaceship)\nremaining lives 2/3\n"), 1u) << out;
  EXPECT_EQ(occurrences(out, "Collision (Spaceship,Asteroid)\n"), 1u) << out;
  EXPECT_EQ(occurrences(out, "remaining lives"), 1u) << out;
  EXPECT_EQ(app::gameState->lives, 2);
  // Tumbled away in half a second and no longer drawn.
  EXPECT_TRUE(target_->gone);
  EXPECT_FALSE(plinktest::TestWorld::draws(*target_));
  EXPECT_TRUE(level_->world->spaceship->steady);

  EXPECT_FALSE(app::checkGameOver());
  EXPECT_FALSE(app::checkLevelCompletion(level_->world->playerRoot->getPosition()));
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
  EXPECT_FALSE(plinktest::TestWorld::draws(*target_));
  EXPECT_EQ(level_->frame(kFrame), "Laser evaporated\n");
  EXPECT_TRUE(level_->world->spaceship->lasers.empty());

  out = flyUntil(target_->getPosition().z - 8.0f);
  EXPECT_EQ(out.find("Collision"), std::string::npos) << out;
  EXPECT_EQ(app::gameState->lives, 3);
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
  EXPECT_EQ(occurrences(out, "Laser evaporated\n"), 1u) << out;
  EXPECT_EQ(out.find("Collision (Laser"), std::string::npos) << out;
  EXPECT_TRUE(level_->world->spaceship->lasers.empty());
  EXPECT_EQ(app::gameState->lives, 3);
}

TEST_F(WholeGame, TheMenuFreezesTheLevel) {
  app::gameState->inMenu = true;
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

}  // namespace
