// The same game at any frame rate: a scripted game played through the real
// frame loop at 60 down to 0.5 frames per second gives the same events and
// score; drawing changes nothing; a level is seen before it moves; one blow
// costs one life.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>

#include "AppWorld.h"
#include "TestWorld.h"
#include "WholeGameStart.h"
#include "app/FrameLoop.h"
#include "app/RenderFrame.h"
#include "app/Resources.h"
#include "game/GameState.h"
#include "game/Level.h"
#include "input/InputController.h"
#include "input/PlayerCommands.h"
#include "scene/GameWorld.h"

namespace app = plinkastrovenor::app;
namespace core = plinkastrovenor::core;
namespace game = plinkastrovenor::game;
namespace input = plinkastrovenor::input;
namespace render = plinkastrovenor::render;
namespace scene = plinkastrovenor::scene;
using plinktest::appWorld;

namespace {

constexpr uint32_t kSeed = 5489;
constexpr double kStep = app::FrameLoop::kStepSeconds;
constexpr double kPlayedSeconds = 30.0;

// How often a text occurs in another.
int occurrences(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

// The player's hands over a game: fire held throughout, a short boost, a
// tap on each steering key and one tongue shot, by the game time. Every
// change falls on a half second, which frames of every tested rate begin
// on, so each rate sees the same keys in the same steps.
std::set<int> scriptedKeys(double seconds) {
  std::set<int> keys{GLFW_KEY_LEFT_CONTROL};
  const auto during = [seconds](double from, double to) { return seconds >= from && seconds < to; };
  if (during(2.0, 3.5)) {
    keys.insert(GLFW_KEY_LEFT_SHIFT);
  }
  if (during(4.0, 4.5)) {
    keys.insert(GLFW_KEY_D);
  }
  if (during(6.0, 6.5)) {
    keys.insert(GLFW_KEY_A);
  }
  if (during(8.0, 8.5)) {
    keys.insert(GLFW_KEY_W);
  }
  if (during(10.0, 10.5)) {
    keys.insert(GLFW_KEY_S);
  }
  return keys;
}
constexpr double kTongueShotAt = 12.0;

struct Outcome {
  std::string events;
  int shots = 0;
  int rocksShot = 0;
  int32_t lives = 0;
  double score = 0.0;
};

// Starts a new game on the seeded level and plays the script for the given
// game time at the given frame rate, through the game's own frame passes.
Outcome playScript(double framesPerSecond, double seconds) {
  plinktest::TestWorld world(kSeed);
  // Drawing changes nothing of the game; the effects only cost time here.
  appWorld().renderSettings.bloom = false;
  appWorld().renderSettings.motionBlur = false;
  appWorld().gameState->startRequested = true;
  Outcome outcome;
  outcome.events = world.frame(static_cast<float>(kStep));
  const uint64_t start = world.stepsRun();
  const auto playing = [&] { return static_cast<double>(world.stepsRun() - start) * kStep; };
  bool tongueShot = false;
  while (playing() < seconds - kStep / 2.0) {
    world.heldKeys = scriptedKeys(playing());
    if (!tongueShot && playing() >= kTongueShotAt) {
      appWorld().playerCommands->pressed(input::Action::kTongue);
      tongueShot = true;
    }
    outcome.events += world.frame(static_cast<float>(1.0 / framesPerSecond));
  }
  outcome.shots = occurrences(outcome.events, "pew pew!\n");
  outcome.rocksShot = occurrences(outcome.events, "Collision (Asteroid,Laser)\n");
  outcome.lives = appWorld().gameState->lives;
  outcome.score = appWorld().gameState->score;
  return outcome;
}

}  // namespace

TEST(FrameRate, EveryFrameRatePlaysTheSameGame) {
  // Some 3000 frames are drawn; a small window keeps that quick.
  const plinktest::ScopedWindowSize smallWindow(80, 60);
  const Outcome reference = playScript(60.0, kPlayedSeconds);
  // The laser fires at its cooldown's rate, 2 shots a second, and hits.
  EXPECT_GE(reference.shots, 59);
  EXPECT_GT(reference.rocksShot, 0);
  EXPECT_NE(reference.events.find("Start tongue animation"), std::string::npos);
  for (const double framesPerSecond : {30.0, 10.0, 2.0, 0.5}) {
    SCOPED_TRACE(framesPerSecond);
    const Outcome outcome = playScript(framesPerSecond, kPlayedSeconds);
    EXPECT_EQ(outcome.shots, reference.shots);
    EXPECT_EQ(outcome.rocksShot, reference.rocksShot);
    EXPECT_EQ(outcome.lives, reference.lives);
    EXPECT_NEAR(outcome.score, reference.score, 1e-6 * reference.score);
    EXPECT_EQ(outcome.events, reference.events);
  }
}

namespace {

// Puts a level object at a place of the level, its collision sphere with it.
void moveTo(scene::LevelObject& object, const glm::vec3& place) {
  object.transform = glm::translate(glm::mat4(1.0f), place);
  scene::setCollisionTransform(*object.collisionObject, object.transform);
}

// Clears the ship's lane of every level object, then puts rocks in it at
// the given depths (the ship starts at z = 3 and flies along -z).
void rocksInTheLane(const std::vector<float>& depths) {
  scene::GameWorld& world = *appWorld().gameWorld;
  for (const auto& asteroid : world.asteroids) {
    moveTo(*asteroid, glm::vec3(100.0f, 100.0f, asteroid->getPosition().z));
  }
  for (const auto& pumpkin : world.pumpkins) {
    moveTo(*pumpkin, glm::vec3(100.0f, 100.0f, pumpkin->getPosition().z));
  }
  ASSERT_LE(depths.size(), world.asteroids.size());
  for (std::size_t k = 0; k < depths.size(); ++k) {
    moveTo(*world.asteroids[k], glm::vec3(0.0f, 0.0f, depths[k]));
  }
}

// The first level seed whose level 1 has a rock in the ship's lane at
// slice 2, 11 units ahead of the start.
uint32_t seedWithARockAheadAtSliceTwo() {
  for (uint32_t seed = 1; seed < 2000; ++seed) {
    game::Level level(1);
    level.generate(seed);
    if (level.grid[2][1][1] == 'a') {
      return seed;
    }
  }
  return 0;
}

}  // namespace

TEST(FrameRate, ANewLevelIsDrawnBeforeItMovesAndItsFirstRocksCostNoLife) {
  const uint32_t seed = seedWithARockAheadAtSliceTwo();
  ASSERT_NE(seed, 0u);
  plinktest::TestWorld world(seed);
  // Enter on "start game" in a frame of 2 s, and more such frames: the
  // frame that starts the game shows the level as it starts; the next
  // frames move it by at most a quarter of a second each, so the rock at
  // slice 2 is seen coming before it meets the ship.
  appWorld().playerCommands->pressed(input::Action::kMenuChoose);
  std::vector<std::string> frames{world.frame(2.0f)};
  ASSERT_NE(frames[0].find("Printing level 1:"), std::string::npos) << frames[0];
  EXPECT_EQ(appWorld().gameWorld->playerRoot->getPosition().z, 3.0f);
  // Six more frames: the level's first 1.5 s of play.
  while (frames.size() < 7) {
    frames.push_back(world.frame(2.0f));
  }
  int firstHit = -1;
  std::string played;
  for (int frame = 0; frame < static_cast<int>(frames.size()); ++frame) {
    const std::string& out = frames[static_cast<std::size_t>(frame)];
    if (firstHit < 0 && out.find("Collision (Asteroid,Spaceship)\n") != std::string::npos) {
      firstHit = frame;
    }
    played += out;
  }
  // The rock is really in the lane: it crashes with its lines and its
  // sound, after the level has been drawn standing and once more after
  // moving, but within the level's grace it costs no life.
  EXPECT_GE(firstHit, 2) << played;
  EXPECT_NE(played.find("Collision (Spaceship,Asteroid)\n"), std::string::npos) << played;
  EXPECT_NE(played.find("playing spaceship damage sound"), std::string::npos) << played;
  EXPECT_EQ(played.find("remaining lives"), std::string::npos) << played;
  EXPECT_EQ(appWorld().gameState->lives, 3);
}

TEST(FrameRate, OneBlowCostsOneLife) {
  struct Case {
    int32_t livesBefore;
    std::vector<float> rocks;  // depths in the lane
    std::string livesLines;    // every "remaining lives" line, in order
    int32_t livesAfter;
    bool lost;
  };
  // Past the level's opening grace (the ship is at -16.5 when it ends),
  // three rocks 2 units apart meet the ship within a quarter second: one
  // blow. A rock 30 units on comes two seconds later, after the grace of
  // the lost life.
  const std::vector<Case> cases{
      {3, {-21.0f, -23.0f, -25.0f}, "remaining lives 2/3\n", 2, false},
      {3, {-21.0f, -23.0f, -53.0f}, "remaining lives 2/3\nremaining lives 1/3\n", 1, false},
      {1, {-21.0f, -23.0f, -25.0f}, "remaining lives 0/3\n", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.livesLines);
    plinktest::TestWorld world(kSeed);
    appWorld().gameState->startRequested = true;
    world.frame(static_cast<float>(kStep));
    rocksInTheLane(c.rocks);
    appWorld().gameState->lives = c.livesBefore;
    // Frames of 2 s, a quarter second of steps each, until the ship is past
    // the last rock.
    std::string events;
    for (int frame = 0; frame < 22; ++frame) {
      events += world.frame(2.0f);
    }
    std::string livesLines;
    for (std::size_t at = events.find("remaining lives"); at != std::string::npos;
         at = events.find("remaining lives", at + 1)) {
      livesLines += events.substr(at, events.find('\n', at) - at + 1);
    }
    EXPECT_EQ(livesLines, c.livesLines);
    EXPECT_EQ(appWorld().gameState->lives, c.livesAfter);
    EXPECT_EQ(occurrences(events, "You lost.\n"), c.lost ? 1 : 0);
    // Every rock met is reported and crashes, whether it cost a life or not.
    const int rocksMet = c.lost ? 1 : static_cast<int>(c.rocks.size());
    EXPECT_EQ(occurrences(events, "Collision (Asteroid,Spaceship)\n") +
                  occurrences(events, "Collision (Spaceship,Asteroid)\n"),
              2 * rocksMet)
        << events;
  }
}

namespace {

// What play leaves behind: the printed events and the world's state.
struct PlayedState {
  std::string events;
  double score = 0.0;
  glm::vec3 player{0.0f};
  std::vector<int> levelObjects;  // per object: 2 intact, 1 hit, 0 gone
  std::vector<glm::vec3> beams;
  float tongueTime = 0.0f;
  // Every collision object's placement, in the collision world's order:
  // the next step's detection starts from them, and the collision view
  // shows them.
  std::vector<std::array<btScalar, 16>> collisionPlaces;

  bool operator==(const PlayedState& other) const {
    return events == other.events && score == other.score && player == other.player &&
           levelObjects == other.levelObjects && beams == other.beams && tongueTime == other.tongueTime &&
           collisionPlaces == other.collisionPlaces;
  }
};

// Four seconds of a new game at 10 frames per second with fire held and a
// tongue shot, each frame either drawn three more times (once in every
// render mode) after the game's own pass, or only stepped, never drawn.
PlayedState playDrawnOrNot(bool drawn) {
  plinktest::TestWorld world(kSeed);
  appWorld().gameState->startRequested = true;
  PlayedState played;
  played.events = world.frame(static_cast<float>(kStep));
  world.heldKeys = {GLFW_KEY_LEFT_CONTROL};
  for (int frame = 0; frame < 40; ++frame) {
    if (frame == 10) {
      appWorld().playerCommands->pressed(input::Action::kTongue);
    }
    if (!drawn) {
      played.events += world.steps(0.1f);
      continue;
    }
    played.events += world.frame(0.1f);
    for (const core::RenderMode mode :
         {core::RenderMode::kLit, core::RenderMode::kWireframe, core::RenderMode::kCollisionShapes}) {
      appWorld().renderSettings.renderMode = mode;
      app::renderFrame(appWorld(), appWorld().gameState->boost);
    }
    appWorld().renderSettings.renderMode = core::RenderMode::kLit;
  }
  const scene::GameWorld& gameWorld = *appWorld().gameWorld;
  played.score = appWorld().gameState->score;
  played.player = gameWorld.playerRoot->getPosition();
  for (const auto& asteroid : gameWorld.asteroids) {
    played.levelObjects.push_back(asteroid->gone ? 0 : asteroid->intact ? 2 : 1);
  }
  for (const auto& pumpkin : gameWorld.pumpkins) {
    played.levelObjects.push_back(pumpkin->gone ? 0 : pumpkin->intact ? 2 : 1);
  }
  for (const auto& beam : gameWorld.spaceship->lasers) {
    played.beams.push_back(glm::vec3(beam->transform[3]));
  }
  played.tongueTime = gameWorld.tongue->animationTime;
  const btCollisionObjectArray& objects = world.collisionWorld->getCollisionObjectArray();
  for (int k = 0; k < objects.size(); ++k) {
    played.collisionPlaces.emplace_back();
    objects[k]->getWorldTransform().getOpenGLMatrix(played.collisionPlaces.back().data());
  }
  return played;
}

}  // namespace

TEST(FrameRate, DrawingChangesNothing) {
  const plinktest::ScopedWindowSize smallWindow(80, 60);
  const PlayedState drawn = playDrawnOrNot(true);
  const PlayedState neverDrawn = playDrawnOrNot(false);
  EXPECT_GT(occurrences(drawn.events, "Collision (Asteroid,Laser)\n"), 0) << drawn.events;
  EXPECT_EQ(drawn.events, neverDrawn.events);
  EXPECT_TRUE(drawn == neverDrawn);
}

TEST(FrameRate, AFastDisplayShowsTheFlightBetweenTheSteps) {
  plinktest::TestWorld world(kSeed);
  appWorld().gameState->startRequested = true;
  world.frame(static_cast<float>(kStep));
  // 240 frames a second: a step every fourth frame. Once the first step
  // has run, every frame shows the camera further along, by about the same
  // distance.
  for (int frame = 0; frame < 4; ++frame) {
    world.frame(static_cast<float>(kStep / 4.0));
  }
  std::vector<float> cameraDepths;
  for (int frame = 0; frame < 16; ++frame) {
    world.frame(static_cast<float>(kStep / 4.0));
    cameraDepths.push_back(glm::inverse(appWorld().frameViews.last().view)[3].z);
  }
  for (std::size_t k = 1; k < cameraDepths.size(); ++k) {
    const float moved = cameraDepths[k - 1] - cameraDepths[k];
    const float perFrame = static_cast<float>(appWorld().gameState->speed * kStep / 4.0);
    EXPECT_NEAR(moved, perFrame, 0.5f * perFrame) << "frame " << k;
  }
}
