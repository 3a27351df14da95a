// The spaceship's reactions and wobble, and the life of its laser beams on a
// real Bullet collision world: firing pose, flight, hits and evaporation.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CaptureStdout.h"
#include "SilentGameState.h"
#include "game/GameEvents.h"
#include "game/GameState.h"
#include "scene/LaserBeam.h"
#include "scene/Spaceship.h"

namespace game = plinkastrovenor::game;
namespace scene = plinkastrovenor::scene;

namespace {

// Runs the ship and its beams without models against a live Bullet world, with silent services in
// place of sound. Beams are added through the ship's own fireLaser, and its update then advances
// the wobble clock and the beams by time steps the tests choose. Collisions are reported by
// calling onCollision directly, with the queued game events applied afterwards where a test needs
// them. Checks read the printed text, the ship's list of beams and the world's object count, since
// a beam that ends must leave both list and world.
const glm::mat4 kIdentity(1.0f);

glm::vec3 originOf(const btCollisionObject& object) {
  const btVector3& origin = object.getWorldTransform().getOrigin();
  return {origin.x(), origin.y(), origin.z()};
}

// A ship without models in a collision world of its own, with a silent
// sound board.
class SpaceshipTest : public testing::Test {
 protected:
  void SetUp() override {
    state_ = plinktest::silentGameState();
    services_ = plinktest::silentServices();
    ship_ = std::make_unique<scene::Spaceship>(kIdentity, scene::kSpaceshipType, &events_, nullptr,
                                               nullptr, nullptr);
  }

  bool registered(const scene::LaserBeam* beam) const {
    const btCollisionObjectArray& objects = world_.getCollisionObjectArray();
    // Bullet's linear search returns the array's size when nothing matches, so a smaller index
    // means found.
    return objects.findLinearSearch(beam->collisionObject.get()) < objects.size();
  }

  // Fires with the player root at the given position.
  scene::LaserBeam* fireAt(const glm::vec3& root) {
    // Keeps anything printed while firing out of the text a test compares.
    plinktest::CaptureStream out;
    ship_->fireLaser(glm::translate(kIdentity, root), world_);
    // The ship's list owns the beam; the returned pointer dangles once the beam evaporates or the
    // list is cleared.
    return ship_->lasers.back().get();
  }

  // Members are destroyed in reverse order. The world points to the three Bullet objects above it,
  // and the ship holds the address of events_ and beams registered in the world, so the ship must
  // stay last.
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
  std::unique_ptr<game::GameState> state_;
  std::unique_ptr<plinkastrovenor::app::WorldServices> services_;
  game::GameEvents events_;
  std::unique_ptr<scene::Spaceship> ship_;
};

TEST_F(SpaceshipTest, ReactionsByPartnerType) {
  struct Case {
    int32_t partner;
    std::string output;
    bool wobbles;
  };
  // The digit ending the fallback message is the partner's type id: 2 for the tongue, 5 for a
  // laser beam.
  const std::vector<Case> cases{
      {scene::kPumpkinType, "Collision (Spaceship,Pumpkin)\n", false},
      {scene::kAsteroidType,
       "Collision (Spaceship,Asteroid)\nplaying spaceship damage sound on source "
       "Resources/sounds/spaceship_hull_damage.wav\n",
       true},
      {scene::kTongueType, "Spaceship collided with something else than Asteroid/Pumpkin2\n", false},
      {scene::kLaserBeamType, "Spaceship collided with something else than Asteroid/Pumpkin5\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.partner);
    ship_->steady = true;
    // A non-zero mark: it must survive partners that cause no wobble and be reset to 0 by the
    // asteroid. One ship serves all cases, so both fields are set again each time.
    ship_->hitTime = 0.25f;
    plinktest::CaptureStream out;
    ship_->onCollision(c.partner);
    events_.apply(*state_, *services_);
    EXPECT_EQ(out.text(), c.output);
    EXPECT_EQ(ship_->steady, !c.wobbles);
    EXPECT_EQ(ship_->hitTime, c.wobbles ? 0.0f : 0.25f);
    EXPECT_EQ(state_->lives, 3) << "the asteroid takes the life, not the ship";
  }
}

TEST_F(SpaceshipTest, WobbleEndsAfterThreeTenthsAndASecondHitRestartsIt) {
  plinktest::CaptureStream out;
  ship_->onCollision(scene::kAsteroidType);
  ship_->update(0.2f);
  EXPECT_FALSE(ship_->steady);
  const glm::mat4 wobble = ship_->hitWobble();
  // Element [0][1] of a rotation about z is the sine of its angle. At 0.2 s that angle is 0.1 *
  // sin(8), about 0.099 radians.
  EXPECT_NEAR(std::asin(wobble[0][1]), 0.1f * std::sin(40.0f * 0.2f), 1e-5f);
  EXPECT_EQ(ship_->shownModel(kIdentity), ship_->transform * wobble);
  ship_->onCollision(scene::kAsteroidType);  // within 0.3 s: the wobble starts over
  EXPECT_EQ(ship_->hitTime, 0.0f);
  ship_->update(0.25f);
  // Only 0.25 s since the second hit; had the clock not restarted, it would stand at 0.45 s and
  // the wobble would be over.
  EXPECT_FALSE(ship_->steady);
  // The update that takes the clock past 0.3 s ends the wobble.
  ship_->update(0.1f);
  EXPECT_TRUE(ship_->steady);
  EXPECT_EQ(ship_->shownModel(kIdentity), ship_->transform);
}

TEST_F(SpaceshipTest, BeamFlightFollowsTheFiringPose) {
  scene::LaserBeam* beam = fireAt({2.0f, -1.0f, -40.0f});
  EXPECT_EQ(beam->typeId, scene::kLaserBeamType);
  // The drawn pose takes x and y from the root but starts at z = 0, while the collision object
  // below starts at the root's full position, z = -40.
  EXPECT_EQ(glm::vec3(beam->transform[3]), glm::vec3(2.0f, -1.0f, 0.0f));
  EXPECT_EQ(glm::vec3(beam->modelMatrix[3]), glm::vec3(2.0f, -1.0f, 0.0f));
  EXPECT_EQ(originOf(*beam->collisionObject), glm::vec3(2.0f, -1.0f, -40.0f));
  EXPECT_EQ(beam->collisionObject->getBroadphaseHandle()->m_collisionFilterGroup, 8);
  // Bullet's default filter pairs two objects only if each one's group is in the other's mask. 6
  // is 2 | 4 and leaves out the beam's own group 8, so beams do not collide with each other.
  EXPECT_EQ(beam->collisionObject->getBroadphaseHandle()->m_collisionFilterMask, 6);
  EXPECT_EQ(ship_->collisionWorld, &world_);

  ship_->update(0.1f);
  // 0.1 s of flight covers 3.5 units towards negative z, a speed of 35 per second.
  EXPECT_FLOAT_EQ(beam->transform[3][2], -3.5f);
  // life is a double but the step a float, so the expected value widens the same float; a double
  // 0.1 would differ by more than the comparison allows.
  EXPECT_DOUBLE_EQ(beam->life, 3.0 - static_cast<double>(0.1f));
}

TEST_F(SpaceshipTest, UnhitBeamEvaporatesAtTheFirstUpdateBelowZeroLife) {
  scene::LaserBeam* beam = fireAt({0.0f, 0.0f, 0.0f});
  plinktest::CaptureStream out;
  for (int step = 0; step < 6; ++step) {
    ship_->update(0.5f);  // exact in binary: the life reaches exactly 0 here
  }
  EXPECT_EQ(out.text(), "");
  ASSERT_EQ(ship_->lasers.size(), 1u);
  // Six steps of 0.5 use up the 3 seconds exactly, and a life of exactly 0 still keeps the beam.
  EXPECT_EQ(beam->life, 0.0);
  ship_->update(0.001f);
  EXPECT_EQ(out.text(), "Laser evaporated\n");
  EXPECT_TRUE(ship_->lasers.empty());
  EXPECT_EQ(world_.getNumCollisionObjects(), 0);
}

TEST_F(SpaceshipTest, HitBeamStopsLeavesDetectionAndGoesAtTheNextUpdate) {
  scene::LaserBeam* beam = fireAt({4.0f, 4.0f, -20.0f});
  {
    plinktest::CaptureStream out;
    beam->onCollision(scene::kAsteroidType);
    beam->onCollision(scene::kPumpkinType);
    beam->onCollision(scene::kTongueType);
    events_.apply(*state_, *services_);
    EXPECT_EQ(out.text(),
              "Collision (Laser,Asteroid)\nCollision (Laser,Pumpkin)\n"
              "Laser collided with something else than Asteroid/Pumpkin2\n");
  }
  EXPECT_FALSE(beam->alive);
  EXPECT_TRUE(beam->isSpent());
  // The beam's own update ends its life and takes it out of detection.
  beam->update(0.016f);
  // Below zero, because the ship's update leaves a beam with a life of 0 in its list.
  EXPECT_EQ(beam->life, -1.0);
  // The beam has left the world but is still in the ship's list until the ship's next update.
  EXPECT_FALSE(beam->inCollisionWorld());

  plinktest::CaptureStream out;
  ship_->update(0.016f);
  EXPECT_EQ(out.text(), "Laser evaporated\n");
  EXPECT_TRUE(ship_->lasers.empty());
  EXPECT_EQ(world_.getNumCollisionObjects(), 0);
}

// Evaporating beams close the gap in the list; the walk must still visit
// every beam once, including the one that slides into a freed slot and the
// last one.
TEST_F(SpaceshipTest, SeveralBeamsEvaporateInOneUpdateWithoutSkipping) {
  struct Case {
    std::string name;
    std::vector<bool> hit;  // per beam, in firing order
  };
  // In "neighbours", removing beam 1 slides beam 2 into its slot; a walk that stepped on
  // regardless would pass over beam 2 and leave it in the list.
  const std::vector<Case> cases{
      {"all", {true, true, true, true}},
      {"neighbours", {false, true, true, false}},
      {"first and last", {true, false, false, true}},
      {"alternate", {true, false, true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Destroys the previous case's survivors, which also takes them out of the world; the object
    // count at the end of each case depends on that.
    ship_->lasers.clear();
    std::vector<scene::LaserBeam*> beams;
    std::vector<scene::LaserBeam*> survivors;
    for (size_t i = 0; i < c.hit.size(); ++i) {
      beams.push_back(fireAt({static_cast<float>(i), 0.0f, 0.0f}));
      if (c.hit[i]) {
        // Set directly rather than through onCollision, so no collision line mixes with the
        // evaporation lines.
        beams.back()->alive = false;
      } else {
        survivors.push_back(beams.back());
      }
    }
    plinktest::CaptureStream out;
    ship_->update(0.25f);
    std::string expected;
    for (bool hit : c.hit) {
      expected += hit ? "Laser evaporated\n" : "";
    }
    EXPECT_EQ(out.text(), expected);
    std::vector<scene::LaserBeam*> remaining;
    for (const auto& beam : ship_->lasers) {
      remaining.push_back(beam.get());
      EXPECT_TRUE(registered(beam.get()));
      // Every survivor was advanced exactly once.
      EXPECT_DOUBLE_EQ(beam->life, 3.0 - 0.25);
    }
    // Compares addresses in firing order, so removal must not reorder the beams that stay.
    EXPECT_EQ(remaining, survivors);
    EXPECT_EQ(world_.getNumCollisionObjects(), static_cast<int>(survivors.size()));
  }
}

TEST_F(SpaceshipTest, BeamsInFlightGoWithTheShipAfterTheWorldWasEmptied) {
  fireAt({0.0f, 0.0f, 0.0f});
  fireAt({1.0f, 0.0f, 0.0f});
  // A level change empties the collision world before the ship is destroyed.
  while (world_.getNumCollisionObjects() > 0) {
    // The array shrinks with each removal, so index 0 is valid until the world is empty.
    world_.removeCollisionObject(world_.getCollisionObjectArray()[0]);
  }
  // Destroying the ship destroys its beams, which must cope with their collision objects having
  // already left the world.
  ship_.reset();
  EXPECT_EQ(world_.getNumCollisionObjects(), 0);
}

}  // namespace
