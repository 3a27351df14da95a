// Asteroids and pumpkins: spin in place, reactions to every partner, the
// catch bonus, the end animations and the way out of collision detection,
// on a real Bullet collision world.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CaptureStdout.h"
#include "SilentGameState.h"
#include "game/GameEvents.h"
#include "game/GameState.h"
#include "game/Level.h"
#include "scene/Asteroid.h"
#include "scene/CollisionDispatch.h"
#include "scene/Pumpkin.h"

namespace game = plinkastrovenor::game;
namespace scene = plinkastrovenor::scene;

namespace {

const glm::mat4 kIdentity(1.0f);
// The cell lies off the world's origin on all three axes, so a spin applied about the origin
// instead of the object's own centre would show as a moved position in the spin test.
const glm::vec3 kCell{4.0f, -4.0f, -12.0f};

glm::vec3 originOf(const btCollisionObject& object) {
  const btVector3& origin = object.getWorldTransform().getOrigin();
  return {origin.x(), origin.y(), origin.z()};
}

// One asteroid and one pumpkin placed in a cell as the world places them,
// registered in a collision world, with a silent sound board and level 3
// at its base speed.
class LevelObjectTest : public testing::Test {
 public:
  // gtest runs this before each test body, and the table-driven tests call it again for every row
  // to get a fresh state and fresh objects. Only what the unique pointers hold is replaced:
  // events_ and world_ stay the same across calls. The level must exist before the state, which
  // copies its number and base speed.
  void SetUp() override {
    state_ = plinktest::silentGameState();
    services_ = plinktest::silentServices();
    level_ = std::make_unique<game::Level>(3);
    state_->levelNumber = level_->number;
    state_->levelBaseSpeed = level_->baseSpeed;
    // The catch bonus divides speed by the base speed times 100, so this start value makes the
    // factor exactly 1 and a catch at level 3 worth 1 x 50 x 3 = 150.
    state_->speed = level_->baseSpeed * 100;
    asteroid_ = std::make_unique<scene::Asteroid>(kIdentity, &events_, nullptr, nullptr);
    pumpkin_ = std::make_unique<scene::Pumpkin>(kIdentity, &events_, nullptr, nullptr);
    place(*asteroid_, asteroid_->transform, 0.45f, scene::kAsteroidFilter);
    place(*pumpkin_, pumpkin_->transform, 0.9f, scene::kPumpkinFilter);
  }

  // The drawn transform and the collision object's start transform are set separately and must
  // name the same cell. The transform comes in by reference because the object's own matrix is
  // moved.
  void place(scene::SceneObject& object, glm::mat4& transform, float radius,
             scene::CollisionFilter filter) {
    transform = glm::translate(transform, kCell);
    object.attachCollision(std::make_unique<btSphereShape>(radius), glm::translate(kIdentity, kCell),
                           world_, filter);
  }

  // Members are destroyed in reverse order, so the asteroid and pumpkin go first, while the event
  // queue and the world they were given still exist, and the world goes before the dispatcher,
  // broadphase and configuration it points to. Reordering these fields would break that.
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
  std::unique_ptr<game::GameState> state_;
  std::unique_ptr<plinkastrovenor::app::WorldServices> services_;
  // Both objects get this queue's address when they are built. A test that looks at lives or score
  // has to call apply after onCollision.
  game::GameEvents events_;
  std::unique_ptr<game::Level> level_;
  std::unique_ptr<scene::Asteroid> asteroid_;
  std::unique_ptr<scene::Pumpkin> pumpkin_;
};

// What one report does to an object in a given state.
struct Reaction {
  std::string name;
  std::function<void(LevelObjectTest&)> prepare;  // brings the object into its state
  int32_t partner;
  // The complete text, down to the last newline, unless soundChosenByRand is set.
  std::string output;
  int32_t livesAfter;
  double scoreAfter;
  // Read together with gone: true and false is an untouched object, false and false one whose end
  // animation still runs, false and true one that is finished.
  bool intact;
  bool gone;
  // Only the output's start is fixed: the sound it ends with is one of
  // several, chosen by rand().
  bool soundChosenByRand = false;
};

// Gives a fresh object a report in each state and checks what follows.
class Reactions : public LevelObjectTest {
 protected:
  // object: which of the fixture's objects is hit; hitClock: its hit
  // animation's clock, which every report starts again.
  template <typename Object>
  void check(const Reaction& r, std::unique_ptr<Object> LevelObjectTest::*object, float Object::*hitClock) {
    // A new fixture state for each row keeps lives and score from running on into the next. It
    // also replaces the objects, which is why the caller passes a pointer to member: a reference
    // taken before this call would dangle.
    SCOPED_TRACE(r.name);
    SetUp();
    // An empty std::function throws when called, and rows that start from a fresh object pass
    // nullptr here.
    if (r.prepare) {
      r.prepare(*this);
    }
    // Capturing starts after the preparation and spans both onCollision and apply, so what either
    // of them prints counts towards the expected output.
    plinktest::CaptureStream out;
    Object& hit = *(this->*object);
    hit.onCollision(r.partner);
    events_.apply(*state_, *services_);
    if (r.soundChosenByRand) {
      // Searching backwards from position 0 can match only at the very start, so this is a
      // starts-with test; any other text gives npos.
      EXPECT_EQ(out.text().rfind(r.output, 0), 0u) << out.text();
    } else {
      EXPECT_EQ(out.text(), r.output);
    }
    EXPECT_EQ(state_->lives, r.livesAfter);
    EXPECT_EQ(state_->score, r.scoreAfter);
    // The highscore equals the score only because no row starts with a higher one. The bonus test
    // below covers a highscore that stays.
    EXPECT_EQ(state_->highscore, r.scoreAfter);
    EXPECT_EQ(hit.intact, r.intact);
    EXPECT_EQ(hit.gone, r.gone);
    // A restart shows only in rows whose preparation set the clock to 0.2 or 0.1; in the others it
    // was never moved from zero.
    EXPECT_EQ(hit.*hitClock, 0.0f);
  }
};

using AsteroidReactions = Reactions;
using PumpkinReactions = Reactions;

TEST_F(AsteroidReactions, ByPartnerAndState) {
  // Setting the fields directly, without a first collision, leaves all 3 lives, so the 2/3
  // expected afterwards comes from the tested report alone.
  const auto crashed = [](LevelObjectTest& t) {
    t.asteroid_->intact = false;
    t.asteroid_->crashTime = 0.2f;
  };
  const auto oneLife = [](LevelObjectTest& t) { t.state_->lives = 1; };
  const std::string shipHit = "Collision (Asteroid,Spaceship)\nremaining lives ";
  const std::string destroyed =
      "Collision (Asteroid,Laser)\nplaying asteroid destruction sound on source "
      "Resources/sounds/asteroid_destroyed.wav\n";
  const std::vector<Reaction> cases{
      {"ship", nullptr, scene::kSpaceshipType, shipHit + "2/3\n", 2, 0.0, false, false},
      {"ship, last life", oneLife, scene::kSpaceshipType, shipHit + "0/3\n", 0, 0.0, false, false},
      // A repeated report acts again: it costs another life.
      {"ship again while crashing", crashed, scene::kSpaceshipType, shipHit + "2/3\n", 2, 0.0, false, false},
      {"tongue", nullptr, scene::kTongueType, "Collision (Asteroid,Tongue)\n", 3, 0.0, true, false},
      {"laser", nullptr, scene::kLaserBeamType, destroyed, 3, 0.0, false, true},
      {"laser while crashing", crashed, scene::kLaserBeamType, destroyed, 3, 0.0, false, true},
      {"pumpkin", nullptr, scene::kPumpkinType,
       "Asteroid collided with something else than Spaceship/Tongue/Laser3\n", 3, 0.0, true, false},
  };
  for (const Reaction& r : cases) {
    check(r, &LevelObjectTest::asteroid_, &scene::Asteroid::crashTime);
  }
}

TEST_F(PumpkinReactions, ByPartnerAndState) {
  const std::string splat =
      "playing pumpkin splat sound on source Resources/sounds/pumpkin_splat.wav\n";
  // The text stops just before the number in the sound's file name, so rows that use it must set
  // the last field to compare the start only.
  const std::string caught =
      "Collision (Pumpkin,Tongue)\nplaying tongue eating pumpkin sound on source "
      "Resources/sounds/tongue/tongue_collect_pumpkin_";
  const auto eaten = [](LevelObjectTest& t) {
    t.pumpkin_->intact = false;
    t.pumpkin_->eatenTime = 0.1f;
  };
  // Starting from 10 shows that the bonus is added and does not replace the score: 10 + 150 = 160.
  const auto withScore = [](LevelObjectTest& t) { t.state_->score = 10.0; };
  // At level 3's base speed the speed factor is 1: a catch is worth 50 x 3.
  const std::vector<Reaction> cases{
      {"ship", nullptr, scene::kSpaceshipType, "Collision (Pumpkin,Spaceship)\n" + splat, 3, 0.0, false, true},
      {"laser", nullptr, scene::kLaserBeamType, "Collision (Pumpkin,Laser)\n" + splat, 3, 0.0, false, true},
      {"laser while eaten", eaten, scene::kLaserBeamType, "Collision (Pumpkin,Laser)\n" + splat, 3, 0.0,
       false, true},
      {"tongue", nullptr, scene::kTongueType, caught, 3, 150.0, false, false, true},
      {"tongue on a score", withScore, scene::kTongueType, caught, 3, 160.0, false, false, true},
      // A repeated catch pays again and restarts the animation.
      {"tongue while eaten", eaten, scene::kTongueType, caught, 3, 150.0, false, false, true},
      {"asteroid", nullptr, scene::kAsteroidType,
       "Pumpkin collided with something else than Spaceship/Tongue/Laser4\n", 3, 0.0, true, false},
  };
  for (const Reaction& r : cases) {
    check(r, &LevelObjectTest::pumpkin_, &scene::Pumpkin::eatenTime);
  }
}

TEST_F(LevelObjectTest, CatchBonusUsesTheSingleprecisionSpeedFactor) {
  // A boosted speed whose factor is not a float: the bonus takes the
  // rounded factor, like the running score does.
  state_->speed = 17.3;
  const double factor = static_cast<double>(static_cast<float>(17.3 / (level_->baseSpeed * 100)));
  // Guards the test itself: if rounding to float left this factor unchanged, the exact comparison
  // below would pass for an unrounded factor too.
  ASSERT_NE(factor, 17.3 / (level_->baseSpeed * 100));
  state_->highscore = 1000.0;
  plinktest::CaptureStream out;
  pumpkin_->onCollision(scene::kTongueType);
  events_.apply(*state_, *services_);
  EXPECT_EQ(state_->score, factor * 50.0 * 3.0);
  EXPECT_EQ(state_->highscore, 1000.0) << "a lower score leaves the highscore";
}

TEST_F(LevelObjectTest, IntactObjectsSpinInPlaceAndCarryTheirCollisionObject) {
  // Fifty frames of 0.1 make 5 seconds of spin, enough for a drift in position to build up; the
  // small tolerance leaves room for float rounding.
  for (int frame = 0; frame < 50; ++frame) {
    asteroid_->update(0.1f);
    pumpkin_->update(0.1f);
  }
  for (scene::SceneObject* object : {static_cast<scene::SceneObject*>(asteroid_.get()),
                                     static_cast<scene::SceneObject*>(pumpkin_.get())}) {
    const glm::vec3 position = object->getPosition();
    EXPECT_NEAR(position.x, kCell.x, 1e-4f);
    EXPECT_NEAR(position.y, kCell.y, 1e-4f);
    EXPECT_NEAR(position.z, kCell.z, 1e-4f);
    // Exact, unlike the checks above: the collision object must hold the very same position,
    // rounding included.
    EXPECT_EQ(originOf(*object->collisionObject), position);
  }
  // The collision rotation follows the spin.
  const btMatrix3x3& basis = asteroid_->collisionObject->getWorldTransform().getBasis();
  // Bullet indexes its matrix by row and then column, GLM by column and then row, so [0][1] here
  // and [1][0] there are the same element.
  EXPECT_FLOAT_EQ(basis[0][1], asteroid_->transform[1][0]);
  // Without this the comparison above would also pass for an object that never turned, since both
  // elements would be 0.
  EXPECT_NE(asteroid_->transform[0][0], 1.0f);
}

TEST_F(LevelObjectTest, ZeroFrameTimeFreezesSpinAndAnimations) {
  const glm::mat4 before = asteroid_->transform;
  asteroid_->update(0.0f);
  EXPECT_EQ(asteroid_->transform, before);
  plinktest::CaptureStream out;
  // The catch starts the end animation, so the zero-length update meets a clock that could run.
  pumpkin_->onCollision(scene::kTongueType);
  pumpkin_->update(0.0f);
  EXPECT_EQ(pumpkin_->eatenTime, 0.0f);
}

TEST_F(LevelObjectTest, HitObjectsLeaveCollisionDetectionAndStopTheClockOnceGone) {
  plinktest::CaptureStream out;
  // The two hits differ: the ship leaves the asteroid crashing with its clock running, while the
  // laser makes the pumpkin gone at once.
  asteroid_->onCollision(scene::kSpaceshipType);
  pumpkin_->onCollision(scene::kLaserBeamType);
  EXPECT_TRUE(asteroid_->isSpent());
  EXPECT_TRUE(pumpkin_->isSpent());
  const glm::mat4 spun = asteroid_->transform;
  for (int frame = 0; frame < 3; ++frame) {
    asteroid_->update(0.1f);
    pumpkin_->update(0.1f);
  }
  EXPECT_EQ(asteroid_->transform, spun) << "a crashing rock no longer spins";
  // Three frames of 0.1 stay short of the 0.5 seconds after which an asteroid is gone, so the
  // clock counted every one of them.
  EXPECT_FLOAT_EQ(asteroid_->crashTime, 0.3f);
  EXPECT_EQ(pumpkin_->eatenTime, 0.0f) << "a gone pumpkin's clock stands";
  EXPECT_FALSE(asteroid_->inCollisionWorld());
  EXPECT_FALSE(pumpkin_->inCollisionWorld());
  // The fixture registers just these two objects, so none may be left.
  EXPECT_EQ(world_.getNumCollisionObjects(), 0);
}

TEST_F(LevelObjectTest, OnlyATongueReportLeavesAnObjectUnspent) {
  const struct {
    int32_t partner;
    bool asteroidSpent;
    bool pumpkinSpent;
  } cases[] = {
      {scene::kSpaceshipType, true, true},
      {scene::kLaserBeamType, true, true},
      {scene::kTongueType, false, true},  // a caught pumpkin is eaten
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.partner);
    SetUp();
    plinktest::CaptureStream out;
    asteroid_->onCollision(c.partner);
    pumpkin_->onCollision(c.partner);
    EXPECT_EQ(asteroid_->isSpent(), c.asteroidSpent);
    EXPECT_EQ(pumpkin_->isSpent(), c.pumpkinSpent);
    // Being spent is checked right after the report, but absence from the collision world only
    // after an update has followed.
    asteroid_->update(0.1f);
    pumpkin_->update(0.1f);
    EXPECT_EQ(asteroid_->inCollisionWorld(), !c.asteroidSpent);
    EXPECT_EQ(pumpkin_->inCollisionWorld(), !c.pumpkinSpent);
  }
}

TEST_F(LevelObjectTest, EndAnimationsShrinkToNothingAndThenAreGone) {
  struct Case {
    float t;
    // Both sizes are signed and drop below zero once the object has shrunk away. At t = 0.41 the
    // asteroid is at 1 - 0.82 = 0.18 and the pumpkin at 0.8 - 0.82 = -0.02.
    float asteroidSize;  // 1 - 2t
    float pumpkinSize;   // 0.8 - 2t
    bool asteroidGone;
    bool pumpkinGone;
  };
  // The rows sit on both sides of each limit: at exactly size 0 (0.4 for the pumpkin, 0.5 for the
  // asteroid) the object is not yet gone, a hundredth of a second later it is.
  const std::vector<Case> cases{
      {0.0f, 1.0f, 0.8f, false, false},
      {0.25f, 0.5f, 0.3f, false, false},
      {0.4f, 0.2f, 0.0f, false, false},
      {0.41f, 0.18f, -0.02f, false, true},
      {0.5f, 0.0f, -0.2f, false, true},
      {0.51f, -0.02f, -0.22f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    // Hit, then run on by the update to t seconds after the hit.
    for (scene::LevelObject* object : {static_cast<scene::LevelObject*>(asteroid_.get()),
                                       static_cast<scene::LevelObject*>(pumpkin_.get())}) {
      object->intact = false;
      // An earlier row may have set this, and a gone object's clock stands still, so the next row
      // would never reach its t.
      object->gone = false;
    }
    asteroid_->crashTime = 0.0f;
    pumpkin_->eatenTime = 0.0f;
    // One update with t as its frame time takes the clock from 0 straight to t.
    asteroid_->update(c.t);
    pumpkin_->update(c.t);
    const glm::mat4 crash = asteroid_->crashTransform();
    const glm::mat4 eaten = pumpkin_->eatenTransform();
    // Column 3, row 1 is the height: the rock rises 18 units a second, so 4.5 at t = 0.25.
    EXPECT_NEAR(crash[3][1], 18.0f * c.t, 1e-5f);
    // The length of the first column is the scale whatever the rotation. A length has no sign,
    // hence the absolute value of the expected size.
    EXPECT_NEAR(glm::length(glm::vec3(crash[0])), std::abs(c.asteroidSize), 1e-5f);
    EXPECT_NEAR(glm::length(glm::vec3(eaten[0])), std::abs(c.pumpkinSize), 1e-5f);
    EXPECT_EQ(glm::vec3(eaten[3]), glm::vec3(0.0f));
    EXPECT_EQ(asteroid_->gone, c.asteroidGone);
    EXPECT_EQ(pumpkin_->gone, c.pumpkinGone);
  }
}

TEST(AsteroidSpin, AxisComesFromTwoDrawsYFirst) {
  // Two sequences with the same seed give the same numbers: this one works out the expected axis,
  // the other is handed to the tested function.
  plinkastrovenor::core::RandomSequence draws(1);
  // The remainder runs from 0 to 32767, so the quotient covers 0 to 1 with both ends included.
  // That puts y between 0.3 and 1.2 and x between 0.1 and 0.3.
  const float first = static_cast<float>(draws.next() % 32768) / 32767.0f;
  const float second = static_cast<float>(draws.next() % 32768) / 32767.0f;
  plinkastrovenor::core::RandomSequence random(1);
  const glm::vec3 axis = scene::drawSpinAxis(random);
  EXPECT_FLOAT_EQ(axis.x, 0.1f + 0.2f * second);
  EXPECT_FLOAT_EQ(axis.y, 0.3f + 0.9f * first);
  EXPECT_EQ(axis.z, 0.0f);
  EXPECT_EQ(random.next(), draws.next()) << "two draws, no more";
}

}  // namespace
