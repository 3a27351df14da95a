// Collision filter, transforms and the dispatch with its pair memory, on a
// real Bullet collision world.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CaptureStdout.h"
#include "game/GameState.h"
#include "scene/CollisionDispatch.h"
#include "scene/SceneObject.h"

namespace game = plinkastrovenor::game;
namespace scene = plinkastrovenor::scene;

namespace {

const glm::mat4 kIdentity(1.0f);

// One reaction: who reacted, and the partner type it was told.
struct Reaction {
  // Also the key under which the fixture finds the object again, so names must be unique among the
  // objects placed together.
  std::string who;
  int32_t partnerType;
  bool operator==(const Reaction& other) const {
    return who == other.who && partnerType == other.partnerType;
  }
};

// Lets a failed comparison of journals print readable entries, such as "rock<-" followed by the
// partner's type id, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Reaction& reaction) {
  return out << reaction.who << "<-" << reaction.partnerType;
}

// A scene object that writes every reaction into a shared journal.
class RecordingObject : public scene::SceneObject {
 public:
  // The journal is kept by reference and shared by the objects of a test, so the entries stand in
  // the order in which the dispatch called them. It must outlive the object.
  RecordingObject(std::string objectName, int32_t type, std::vector<Reaction>& journal)
      : SceneObject(kIdentity, type, nullptr, nullptr), name(std::move(objectName)), journal_(journal) {}

  // Notes who it met; is used up by it when told to be.
  void onCollision(int32_t partnerTypeId) override {
    // The entry is written before the object becomes spent, so the hit that uses it up is still on
    // record.
    journal_.push_back({name, partnerTypeId});
    // Once set, the flag stays set: later hits cannot revive the object.
    spent = spent || spentByAHit;
  }
  bool isSpent() const override { return spent; }

  const std::string name;
  // Set by a test after placing the object. With it false, the object survives its hits, as the
  // ship does.
  bool spentByAHit = false;
  // Can also be set directly, to begin a test with an object that is already used up.
  bool spent = false;

 private:
  std::vector<Reaction>& journal_;
};

// A kind of colliding object as the world builds it: type id, filter, shape.
struct Kind {
  int32_t type;
  scene::CollisionFilter filter;
  // A factory rather than a shape, because each placed object is handed a shape of its own and one
  // Kind is used for several objects.
  std::function<std::unique_ptr<btCollisionShape>()> shape;
};

// Builds the hull from the eight corners of a box 1 wide, 0.4 high and 2 long, centred on the
// origin. It reaches 0.5 in x, 0.2 in y and 1 in z.
std::unique_ptr<btCollisionShape> shipHull() {
  auto hull = std::make_unique<btConvexHullShape>();
  for (float x : {-0.5f, 0.5f}) {
    for (float y : {-0.2f, 0.2f}) {
      for (float z : {-1.0f, 1.0f}) {
        hull->addPoint(btVector3(x, y, z));
      }
    }
  }
  return hull;
}

const Kind kSpaceship{scene::kSpaceshipType, scene::kSpaceshipFilter, shipHull};
// Has the same type id as the ship and differs in its filter, so it is the filter that keeps the
// light out of every pair.
const Kind kLight{scene::kSpaceshipType, scene::kSpaceshipLightFilter,
                  [] { return std::make_unique<btBoxShape>(btVector3(0.1f, 0.1f, 0.3f)); }};
const Kind kAsteroid{scene::kAsteroidType, scene::kAsteroidFilter,
                     [] { return std::make_unique<btSphereShape>(0.45f); }};
const Kind kPumpkin{scene::kPumpkinType, scene::kPumpkinFilter,
                    [] { return std::make_unique<btSphereShape>(0.9f); }};
const Kind kLaserBeam{scene::kLaserBeamType, scene::kLaserBeamFilter,
                      [] { return std::make_unique<btBoxShape>(btVector3(0.1f, 0.1f, 0.3f)); }};
// Bullet takes half extents, so this box is 16 units on each side and reaches 8 from its centre.
const Kind kTongue{scene::kTongueType, scene::kTongueFilter,
                   [] { return std::make_unique<btBoxShape>(btVector3(8, 8, 8)); }};

// The kind is only pointed to, which is sound because the kinds are constants that live as long as
// the program.
struct Placement {
  const char* name;
  const Kind* kind;
  glm::vec3 at;
};

// A running game (menu closed) with an empty collision world of its own.
class CollisionDispatch : public testing::Test {
 protected:
  void SetUp() override {
    // The value is copied into a string at once, because the following setenv may invalidate the
    // pointer from getenv. The driver must be chosen before GameState is built, or its sound board
    // would not see the choice.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    savedDriver_ = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);  // fast, silent sound board
    gameState_ = std::make_unique<game::GameState>();
    // In the menu the dispatch detects nothing, so without this the frames of the tests would come
    // back empty.
    gameState_->inMenu = false;
  }
  void TearDown() override { setenv("SDL_AUDIODRIVER", savedDriver_.c_str(), 1); }

  // Registers an object in the collision world at the given point and returns it, so that a test
  // can set its flags before the first frame. The reference stays valid until owned_ is cleared:
  // growing the vector moves the unique_ptrs, not the objects.
  RecordingObject& place(const Placement& placement) {
    auto object = std::make_unique<RecordingObject>(placement.name, placement.kind->type, journal_);
    object->attachCollision(placement.kind->shape(), glm::translate(kIdentity, placement.at), world_,
                            placement.kind->filter);
    // The plain pointer is taken before the move on the next line empties the unique_ptr.
    objects_[placement.name] = object.get();
    owned_.push_back(std::move(object));
    return *owned_.back();
  }

  // Runs one frame's dispatch and returns the reported pairs, each as
  // "name+name" (alphabetical), sorted. Checks on the way that the two
  // reactions of a pair came together and each heard the other's type.
  std::vector<std::string> frame(const std::vector<scene::SceneObject*>& movers = {}) {
    // The journal holds the latest frame only. Tests that need the order of the reactions read it
    // after this call, since the returned pairs are sorted.
    journal_.clear();
    dispatch_.detectCollisions(world_, *gameState_, movers);
    std::vector<std::string> pairs;
    EXPECT_EQ(journal_.size() % 2, 0u);
    // Reactions are read two at a time. The bound i + 1 keeps an odd last entry from being read
    // past the end, as the check above reports a failure but does not stop the function.
    for (size_t i = 0; i + 1 < journal_.size(); i += 2) {
      const Reaction& first = journal_[i];
      const Reaction& second = journal_[i + 1];
      // Each half of a pair must have been told the type of the other half. at() throws if the
      // journal names an object the fixture does not know.
      EXPECT_EQ(first.partnerType, objects_.at(second.who)->typeId);
      EXPECT_EQ(second.partnerType, objects_.at(first.who)->typeId);
      // Putting the smaller name first makes the text independent of which body Bullet lists
      // first: ship and rock give "rock+ship" either way.
      pairs.push_back(std::min(first.who, second.who) + "+" + std::max(first.who, second.who));
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }

  // Declared first, so it is already capturing when SetUp builds the game state and goes on until
  // the other members are destroyed.
  plinktest::CaptureStream quiet_;
  std::string savedDriver_;
  std::unique_ptr<game::GameState> gameState_;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  // Holds pointers to the three members above, so it must be declared after them to be destroyed
  // before them.
  btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
  // Kept from frame to frame, since it carries the memory of the last pair and the movers' last
  // tested places.
  scene::CollisionDispatch dispatch_;
  std::vector<Reaction> journal_;
  // Owns nothing. It must be cleared or refilled whenever the objects are destroyed, or its
  // pointers dangle.
  std::map<std::string, RecordingObject*> objects_;
  std::vector<std::unique_ptr<RecordingObject>> owned_;  // after the world: destroyed first
};

using Frames = std::vector<std::vector<std::string>>;

}  // namespace

// With all eight objects at one point every bounding box overlaps, so the filters alone decide.
// The six kinds are laser, ship and tongue, each with rock and pumpkin; two rocks and two pumpkins
// make that twelve pairs. The light is in none of them.
TEST_F(CollisionDispatch, OnlyTheSixPairKindsCanMeet) {
  const glm::vec3 here(0, 0, 0);
  for (const Placement& placement : {Placement{"ship", &kSpaceship, here}, {"light", &kLight, here},
                                     {"rock1", &kAsteroid, here}, {"rock2", &kAsteroid, here},
                                     {"pumpkin1", &kPumpkin, here}, {"pumpkin2", &kPumpkin, here},
                                     {"laser", &kLaserBeam, here}, {"tongue", &kTongue, here}}) {
    place(placement);
  }
  EXPECT_EQ(frame(), (std::vector<std::string>{
                         "laser+pumpkin1", "laser+pumpkin2", "laser+rock1", "laser+rock2",
                         "pumpkin1+ship", "pumpkin1+tongue", "pumpkin2+ship", "pumpkin2+tongue",
                         "rock1+ship", "rock1+tongue", "rock2+ship", "rock2+tongue"}));
}

// The memory has room for one pair. A pair held alone matches it in the next frame and is
// suppressed. Of two pairs A and B, B is remembered at the end of a frame; A then differs from B
// and is reported, and B differs from A, so both are reported again. In the cases with distances,
// rock and beam reach 0.45 + 0.1 = 0.55 along x: their boxes overlap at 0.5 but not at 0.7.
TEST_F(CollisionDispatch, PairMemorySuppressesOnlyTheLastReportedPair) {
  const glm::vec3 here(0, 0, 0);
  // Far enough from the origin that a pair placed here cannot touch one placed there.
  const glm::vec3 elsewhere(20, 0, 0);
  const struct {
    const char* name;
    std::vector<Placement> objects;
    // One inner list for each frame to run; an empty one means that nothing may be reported in
    // that frame.
    Frames expected;
  } cases[] = {
      {"one pair held for four frames is reported once",
       {{"ship", &kSpaceship, here}, {"rock", &kAsteroid, here}},
       {{"rock+ship"}, {}, {}, {}}},
      {"two pairs held together are reported in every frame",
       {{"ship", &kSpaceship, here}, {"rock", &kAsteroid, here},
        {"laser", &kLaserBeam, elsewhere}, {"pumpkin", &kPumpkin, elsewhere}},
       {{"laser+pumpkin", "rock+ship"}, {"laser+pumpkin", "rock+ship"}, {"laser+pumpkin", "rock+ship"}}},
      {"a beam inside a rock and a pumpkin reports both, every frame",
       {{"laser", &kLaserBeam, here}, {"rock", &kAsteroid, here}, {"pumpkin", &kPumpkin, here}},
       {{"laser+pumpkin", "laser+rock"}, {"laser+pumpkin", "laser+rock"}}},
      {"bounding boxes overlap, shapes apart: reported all the same",
       {{"rock", &kAsteroid, here}, {"laser", &kLaserBeam, glm::vec3(0.5f, 0.5f, 0)}},
       {{"laser+rock"}, {}}},
      {"bounding boxes apart",
       {{"rock", &kAsteroid, here}, {"laser", &kLaserBeam, glm::vec3(0.7f, 0, 0)}},
       {{}}},
      {"rocks, pumpkins and the light never meet",
       {{"rock1", &kAsteroid, here}, {"rock2", &kAsteroid, here}, {"pumpkin1", &kPumpkin, here},
        {"pumpkin2", &kPumpkin, here}, {"light", &kLight, here}},
       {{}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Placement& placement : c.objects) {
      place(placement);
    }
    Frames frames;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      frames.push_back(frame());
    }
    EXPECT_EQ(frames, c.expected);
    // The objects go before the next case places its own, so that none of them is left in the
    // shared world. The map is emptied with them because it points at them.
    owned_.clear();
    objects_.clear();
    // A fresh dispatch forgets the last pair. Otherwise a case could begin with its first report
    // suppressed by the case before it.
    dispatch_ = scene::CollisionDispatch();
  }
}

// Bullet creates a manifold as soon as two bounding boxes overlap, even when the exact shapes do
// not touch. The dispatch reports by manifold and does not ask for contact points.
TEST_F(CollisionDispatch, ManifoldWithoutContactPointsCounts) {
  // The sphere reaches 0.45 from the centre; the box's nearest corner lies
  // 0.4 * sqrt(2) = 0.57 away, but both bounding boxes share a corner region.
  place({"rock", &kAsteroid, glm::vec3(0, 0, 0)});
  place({"laser", &kLaserBeam, glm::vec3(0.5f, 0.5f, 0)});
  EXPECT_EQ(frame(), std::vector<std::string>{"laser+rock"});
  // Must hold before the next line may fetch the manifold at index 0.
  ASSERT_EQ(world_.getDispatcher()->getNumManifolds(), 1);
  EXPECT_EQ(world_.getDispatcher()->getManifoldByIndexInternal(0)->getNumContacts(), 0);
}

// Bullet decides which object is body 0, so the expected order is read from the manifold instead
// of assuming that the ship comes first.
TEST_F(CollisionDispatch, FirstBodyHearsFirstThenSecondBody) {
  place({"ship", &kSpaceship, glm::vec3(0, 0, 0)});
  place({"rock", &kAsteroid, glm::vec3(0, 0.3f, 0)});
  frame();
  ASSERT_EQ(world_.getDispatcher()->getNumManifolds(), 1);
  const btPersistentManifold* manifold = world_.getDispatcher()->getManifoldByIndexInternal(0);
  // The user pointer leads from Bullet's body back to the scene object that was attached to it.
  const auto* first = static_cast<const RecordingObject*>(manifold->getBody0()->getUserPointer());
  const auto* second = static_cast<const RecordingObject*>(manifold->getBody1()->getUserPointer());
  EXPECT_EQ(journal_, (std::vector<Reaction>{{first->name, second->typeId}, {second->name, first->typeId}}));
}

// Had the menu frame remembered the overlap without reporting it, the first frame of play would
// suppress the pair. It is still reported there, so the menu leaves the memory untouched.
TEST_F(CollisionDispatch, MenuDetectsNothingAndThePairWaitsForPlay) {
  place({"ship", &kSpaceship, glm::vec3(0, 0, 0)});
  place({"rock", &kAsteroid, glm::vec3(0, 0, 0)});
  gameState_->inMenu = true;
  EXPECT_EQ(frame(), std::vector<std::string>{});
  EXPECT_EQ(world_.getDispatcher()->getNumManifolds(), 0);  // detection itself did not run
  gameState_->inMenu = false;
  EXPECT_EQ(frame(), std::vector<std::string>{"rock+ship"});
}

// After a level change the new ship and asteroid may be built where the old
// ones lived; the remembered pair must not swallow their first collision.
TEST_F(CollisionDispatch, NewObjectsAtTheAddressesOfTheLastPairAreReported) {
  // An optional builds its value in its own storage, so emplace after reset puts the new object at
  // exactly the old address, which a heap allocation would not guarantee. As locals, both are also
  // destroyed before the fixture's world.
  std::optional<RecordingObject> ship;
  std::optional<RecordingObject> rock;
  const auto build = [&] {
    ship.emplace("ship", scene::kSpaceshipType, journal_);
    rock.emplace("rock", scene::kAsteroidType, journal_);
    ship->attachCollision(shipHull(), kIdentity, world_, scene::kSpaceshipFilter);
    rock->attachCollision(std::make_unique<btSphereShape>(0.45f), kIdentity, world_,
                          scene::kAsteroidFilter);
    // Refilled on each build, because frame() looks up the types of the reacting objects here.
    objects_ = {{"ship", &*ship}, {"rock", &*rock}};
  };
  build();
  const RecordingObject* oldShip = &*ship;
  EXPECT_EQ(frame(), std::vector<std::string>{"rock+ship"});
  rock.reset();
  ship.reset();
  build();
  // The premise of the test: at a different address the next report would prove nothing about
  // reused ones.
  ASSERT_EQ(&*ship, oldShip);
  EXPECT_EQ(frame(), std::vector<std::string>{"rock+ship"});
  // The new pair is remembered in its turn, so suppression still works after the rebuild.
  EXPECT_EQ(frame(), std::vector<std::string>{});
}

// A mover that jumped from one side of the rocks to the other within a
// frame: its sweep reports what it crossed, nearest first, and a mover that
// a hit uses up stops there.
TEST_F(CollisionDispatch, ASweptMoverMeetsWhatItCrossedNearestFirst) {
  const struct {
    const char* name;
    const Kind* kind;
    bool spentByAHit;
    std::vector<std::string> met;  // in the order of the reports
  } cases[] = {
      {"the ship meets both rocks", &kSpaceship, false, {"near", "far"}},
      {"a beam stops at the nearer one", &kLaserBeam, true, {"near"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at z = 10, clear of all the rocks, so that the first frame only gives the sweep its
    // starting point.
    RecordingObject& mover = place({"mover", c.kind, glm::vec3(0, 0, 10)});
    mover.spentByAHit = c.spentByAHit;
    // Placed before the nearer rock, so that an order of "near", "far" must come from the distance
    // and not from the order of placing.
    place({"far", &kAsteroid, glm::vec3(0, 0, -6)});
    place({"near", &kAsteroid, glm::vec3(0, 0, -2)});
    // Stands 4 units to the side, while ship and rock together reach only 0.5 + 0.45 = 0.95 in x.
    // A sweep that took in too much would report it.
    place({"aside", &kAsteroid, glm::vec3(4, 0, -4)});
    EXPECT_EQ(frame({&mover}), std::vector<std::string>{});
    // The new place lies beyond the last rock: the ship's hull spans z = -13 to -11 and the far
    // rock ends at -6.45. Nothing overlaps at either end of the jump, so only the sweep can find
    // the rocks.
    scene::setCollisionTransform(*mover.collisionObject, glm::translate(kIdentity, glm::vec3(0, 0, -12)));
    frame({&mover});
    // Taken from the journal because frame() sorts its pairs and so loses the order. Each meeting
    // leaves two entries; skipping the mover's own leaves one name for each rock.
    std::vector<std::string> met;
    for (const Reaction& reaction : journal_) {
      if (reaction.who != "mover") {
        met.push_back(reaction.who);
      }
    }
    EXPECT_EQ(met, c.met);
    // Where it was tested last is where the next sweep starts: standing
    // still, it meets nothing more.
    EXPECT_EQ(frame({&mover}), std::vector<std::string>{});
    owned_.clear();
    objects_.clear();
    dispatch_ = scene::CollisionDispatch();
  }
}

// The values must arrive unchanged, so they are compared exactly. In the scale case the quarter
// turn about z takes the x axis to y, and the 0.2 scale leaves about 0.2 in row 1, column 0 of the
// basis; normalising it would give 1.
TEST(CollisionTransform, FollowsTheColumnMajorMatrixLikeBulletsOpenGlRule) {
  const glm::mat4 translated = glm::translate(kIdentity, glm::vec3(2, -1, -40));
  const struct {
    const char* name;
    glm::mat4 matrix;
  } cases[] = {
      {"translation", translated},
      {"rotation and translation", glm::rotate(translated, 0.7f, glm::vec3(0.25f, 1, 0))},
      {"scale stays in the basis",
       glm::scale(glm::rotate(translated, 1.5707964f, glm::vec3(0, 0, 1)), glm::vec3(0.2f, 0.3f, 0.2f))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    btCollisionObject object;
    scene::setCollisionTransform(object, c.matrix);
    const btTransform& placed = object.getWorldTransform();
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        // glm indexes by column and then row, Bullet's basis by row and then column, hence the
        // swapped indices.
        EXPECT_EQ(placed.getBasis()[row][column], c.matrix[column][row]);
      }
      // Column 3 of the glm matrix is the translation, which Bullet keeps apart from the basis as
      // the origin.
      EXPECT_EQ(placed.getOrigin()[row], c.matrix[3][row]);
    }
    // A second check against Bullet's own reading of the same sixteen floats, independent of the
    // index swap above.
    btTransform bullets;
    bullets.setFromOpenGLMatrix(glm::value_ptr(c.matrix));
    EXPECT_EQ(placed.getBasis(), bullets.getBasis());
    EXPECT_EQ(placed.getOrigin(), bullets.getOrigin());
  }
}

// A hit object stays registered until its own update takes it out; until
// then the dispatch passes over every pair it is in, from the hit on.
TEST_F(CollisionDispatch, ABeamInARockAndAPumpkinHitsOneOfThemOnce) {
  const glm::vec3 here(0, 0, 0);
  // The flag has to be set before the first frame, as that is where the hit occurs.
  place({"laser", &kLaserBeam, here}).spentByAHit = true;
  place({"rock", &kAsteroid, here});
  place({"pumpkin", &kPumpkin, here});
  const std::vector<std::string> hit = frame();
  ASSERT_EQ(hit.size(), 1u);
  // Which of the two comes first depends on the order of Bullet's manifolds, so either is
  // accepted.
  EXPECT_TRUE(hit[0] == "laser+rock" || hit[0] == "laser+pumpkin") << hit[0];
  // No update runs here, so the beam is still registered and still overlaps both objects. Being
  // spent is what keeps it from hitting the second.
  EXPECT_EQ(frame(), std::vector<std::string>{});
}

// Ship, tongue and laser would each meet a fresh rock, but their filters keep them from meeting
// one another. The empty result therefore depends on the rock alone, which is spent before any
// hit.
TEST_F(CollisionDispatch, ARockUsedUpMeetsNothingMore) {
  const glm::vec3 here(0, 0, 0);
  for (const Placement& placement : {Placement{"ship", &kSpaceship, here}, {"tongue", &kTongue, here},
                                     {"laser", &kLaserBeam, here}}) {
    place(placement);
  }
  place({"rock", &kAsteroid, here}).spent = true;
  EXPECT_EQ(frame(), std::vector<std::string>{});
  EXPECT_EQ(frame(), std::vector<std::string>{});
}
