// Flight and action controls on a level built like the game's, with
// scripted held keys: velocities, borders, boost, speed, firing, the menu
// keys and the tongue.
// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <string>
#include <vector>

#include "AppWorld.h"
#include "CaptureStdout.h"
#include "TestWorld.h"
#include "app/Window.h"
#include "app/PlayerInput.h"
#include "input/PlayerCommands.h"
#include "game/GameState.h"
#include "input/InputController.h"
#include "scene/PlayerGroup.h"

namespace app = plinkastrovenor::app;
namespace input = plinkastrovenor::input;
using plinktest::appWorld;

namespace {

// Default time step of control(). The frame counts in the tests turn into seconds through it: 15
// frames are 0.25 s, 6 frames are 0.1 s.
constexpr float kFrame = 1.0f / 60.0f;

// Builds a fresh level for each test, while the game state, event queue and window are reached
// through appWorld(), which the fixture doesn't own. Tests therefore set the state they depend on,
// and several put flags back at the end. Keyboard keys come from level_->heldKeys, single presses
// from level_->press(), and pads from level_->gamepads, which take effect once
// app::readPlayerInput() has run.
class InputControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
    // level_ while it is still null.
    ASSERT_TRUE(plinktest::TestWorld::resourcesAvailable()) << "no generated Resources/ in the run directory: the asset generator did not make them";
    level_ = std::make_unique<plinktest::TestWorld>(5489u);
    // The flight tests need play mode, because updateFlight changes nothing while the menu shows;
    // menu tests switch the flag back on themselves.
    appWorld().gameState->inMenu = false;
  }

  // Runs the two control steps for a number of frames with the given keys.
  std::string control(const std::set<int>& keys, int frames, float dt = kFrame) {
    // The keys stay held after the call returns, until the next control() or a direct assignment
    // replaces them.
    level_->heldKeys = keys;
    std::string out;
    for (int i = 0; i < frames; ++i) {
      // One capture per frame, opened before the controls run and read after the events are
      // applied, so that lines printed while applying, such as the laser sound's, count towards
      // the same frame. The result joins the frames in order.
      plinktest::CaptureStream capture;
      // Taken once per frame and handed to both steps, so flight and actions work from the same
      // input. A queued press is used up by a single frame: the queue is empty after control({},
      // 1).
      const input::StepCommand command = level_->command();
      level_->controls->updateFlight(dt, player(), command);
      level_->controls->updateActions(dt, player(), command);
      // What the controls set off acts when the step applies its events.
      appWorld().events.apply(*appWorld().gameState, *appWorld().services);
      out += capture.text();
    }
    return out;
  }

  input::InputController& controller() { return *level_->controls; }
  plinkastrovenor::scene::PlayerGroup& player() {
    if (!player_) {
      // Created on first use, since it needs the world that SetUp builds; later calls return the
      // same group.
      player_ = std::make_unique<plinkastrovenor::scene::PlayerGroup>(*level_->world);
    }
    return *player_;
  }
  glm::vec3 rootPosition() const { return level_->world->playerRoot->getPosition(); }

  std::unique_ptr<plinktest::TestWorld> level_;
  // Declared after level_ so that it is destroyed first: members go in reverse order, and the
  // group was built from level_'s world.
  std::unique_ptr<plinkastrovenor::scene::PlayerGroup> player_;
};

// Pins down three rates: 20 per second when speeding up, 40 when braking with no key or with
// opposite keys, and 60 when steering against the motion. The row ending at -1.0 crosses two of
// them: ten frames at 60/60 bring 10 down to 0, then three frames at 20/60 add -1.0. The last row
// brakes for twice the time it needs and must stop at 0 without swinging past.
TEST_F(InputControllerTest, VelocityAtSixtyFramesPerSecond) {
  struct Case {
    std::string name;
    double horizontalStart;
    double verticalStart;
    std::set<int> keys;
    int frames;
    double horizontalEnd;
    double verticalEnd;
  };
  const std::vector<Case> cases{
      {"D from rest, a quarter second", 0, 0, {GLFW_KEY_D}, 15, 5.0, 0},
      {"D from rest reaches the limit at half a second", 0, 0, {GLFW_KEY_D}, 30, 10.0, 0},
      {"D held a whole second stays at the limit", 0, 0, {GLFW_KEY_D}, 60, 10.0, 0},
      {"released, brakes by 40 per second", 10, 0, {}, 6, 6.0, 0},
      {"released, at rest after a quarter second", 10, 0, {}, 15, 0.0, 0},
      {"A against +10 falls by 60 per second", 10, 0, {GLFW_KEY_A}, 6, 4.0, 0},
      {"A against +10, then by 20 per second past 0", 10, 0, {GLFW_KEY_A}, 13, -1.0, 0},
      {"A and D together brake like neither", 10, -10, {GLFW_KEY_A, GLFW_KEY_D}, 6, 6.0, -6.0},
      {"W from rest", 0, 0, {GLFW_KEY_W}, 15, 0, 5.0},
      {"S against +10", 0, 10, {GLFW_KEY_S}, 6, 0, 4.0},
      {"W and S together", 0, 10, {GLFW_KEY_W, GLFW_KEY_S}, 30, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both velocities are set anew for each row, as the previous row leaves its end values in the
    // shared state.
    appWorld().gameState->horizontalVelocity = c.horizontalStart;
    appWorld().gameState->verticalVelocity = c.verticalStart;
    control(c.keys, c.frames);
    EXPECT_NEAR(appWorld().gameState->horizontalVelocity, c.horizontalEnd, 1e-5);
    EXPECT_NEAR(appWorld().gameState->verticalVelocity, c.verticalEnd, 1e-5);
  }
}

// Each phase lasts two seconds and steers into a different corner, and the last one coasts without
// keys. The bounds are checked after every single update, because a check at the end of a phase
// would miss a frame that overshoots and is then pulled back.
TEST_F(InputControllerTest, PlayerRootStaysInTheTunnelAfterEveryUpdate) {
  const std::vector<std::set<int>> phases{
      {GLFW_KEY_D, GLFW_KEY_W}, {GLFW_KEY_A, GLFW_KEY_S}, {GLFW_KEY_D, GLFW_KEY_S}, {}};
  // Starting both extremes at the origin is harmless, since the borders lie on either side of it.
  glm::vec3 lowest(0.0f);
  glm::vec3 highest(0.0f);
  for (const auto& keys : phases) {
    level_->heldKeys = keys;
    for (int frame = 0; frame < 120; ++frame) {
      // Calls the flight step directly instead of control(), which would only allow a look at the
      // position after all its frames.
      controller().updateFlight(kFrame, player(), level_->command());
      const glm::vec3 p = rootPosition();
      ASSERT_GE(p.x, -6.5f);
      ASSERT_LE(p.x, 6.5f);
      ASSERT_GE(p.y, -5.0f);
      ASSERT_LE(p.y, 5.0f);
      lowest = glm::min(lowest, p);
      highest = glm::max(highest, p);
    }
  }
  // Held against a border the root sits on it.
  EXPECT_EQ(highest.x, 6.5f);
  EXPECT_EQ(lowest.x, -6.5f);
  EXPECT_EQ(highest.y, 5.0f);
  EXPECT_EQ(lowest.y, -5.0f);
}

TEST_F(InputControllerTest, FlightMovesAlongMinusZAndPosesShipLightAndTongue) {
  // Read before flying; without a boost key the speed stays constant, so the distance covered is
  // simply frames times frame time times speed.
  const double speed = appWorld().gameState->speed;
  const glm::vec3 start = rootPosition();
  control({GLFW_KEY_D, GLFW_KEY_W}, 20);
  const glm::vec3 now = rootPosition();
  // The tolerance leaves room for rounding in the float position, which is summed up over twenty
  // updates.
  EXPECT_NEAR(now.z, start.z - 20 * kFrame * speed, 1e-3);
  EXPECT_GT(now.x, 0.0f);
  EXPECT_GT(now.y, 0.0f);

  const auto& world = *level_->world;
  // Turned towards the motion: the ship's -z leans to +x and +y.
  const glm::vec3 nose = -glm::vec3(world.spaceship->transform[2]);
  EXPECT_GT(nose.x, 0.0f);
  EXPECT_GT(nose.y, 0.0f);
  // Steering only turns the ship within its root; the sideways movement belongs to playerRoot, so
  // the ship's own translation stays zero.
  EXPECT_EQ(glm::vec3(world.spaceship->transform[3]), glm::vec3(0.0f));

  // The ship's transform is relative to playerRoot, whereas Bullet's collision objects are placed
  // in world space, so the two matrices are multiplied before comparing.
  const glm::mat4 shipWorld = world.playerRoot->modelMatrix * world.spaceship->transform;
  const auto origin = [](const btCollisionObject& o) {
    const btVector3& v = o.getWorldTransform().getOrigin();
    return glm::vec3(v.x(), v.y(), v.z());
  };
  EXPECT_EQ(origin(*world.spaceship->collisionObject), glm::vec3(shipWorld[3]));
  // The light's collision object sits at the ship's origin, not at the offset that the light's own
  // position has further down.
  EXPECT_EQ(origin(*world.spaceshipLight->collisionObject), glm::vec3(shipWorld[3]));
  // The tongue hangs from the ship, so its world position goes through root, ship and tongue in
  // that order. The extra product can round differently, hence a distance check instead of exact
  // equality.
  const glm::vec3 tongue(shipWorld * world.tongue->transform * glm::vec4(0, 0, 0, 1));
  EXPECT_NEAR(glm::distance(origin(*world.tongue->collisionObject), tongue), 0.0f, 1e-5f);
  // The light box sits 1.8 along the ship's z axis and 0.12 below it.
  const glm::vec3 light = world.spaceshipLight->getPosition();
  // Compared without the root's matrix: getPosition() of the light is relative to playerRoot, and
  // the offset turns along with the ship.
  EXPECT_NEAR(glm::distance(light, glm::vec3(world.spaceship->transform * glm::vec4(0, -0.12f, 1.8f, 1))),
              0.0f, 1e-5f);
}

// Frame counts bracket each time from both sides. Building up takes 1.75 s, so boost is still
// below 1 after 102 frames and full after 108; fading takes 0.4375 s, between 25 and 27 frames.
// Changing from left to right Shift halfway shows that either key feeds the same boost.
TEST_F(InputControllerTest, BoostBuildsInOneSeventyFiveAndFadesInFourThirtySevenMilliseconds) {
  control({GLFW_KEY_LEFT_SHIFT}, 102);  // 1.7 s
  EXPECT_LT(appWorld().gameState->boost, 1.0f);
  control({GLFW_KEY_RIGHT_SHIFT}, 6);  // 1.8 s
  EXPECT_EQ(appWorld().gameState->boost, 1.0f);
  control({}, 25);  // 0.4167 s
  EXPECT_GT(appWorld().gameState->boost, 0.0f);
  control({}, 2);  // 0.45 s
  EXPECT_EQ(appWorld().gameState->boost, 0.0f);
}

// The gain is per call and doesn't scale with the frame time: ten frames of only a millisecond
// still add a whole 1.0. At 99.95 one more step would give 100.05, so the cap has to cut it to
// exactly 100.
TEST_F(InputControllerTest, BoostAddsATenthPerFrameUpToTheCap) {
  appWorld().gameState->boost = 1.0f;
  const double before = appWorld().gameState->speed;
  control({GLFW_KEY_LEFT_SHIFT}, 10, 0.001f);
  // The step is the float 0.1f, about 1.5e-9 above 0.1. Over ten frames that adds up to 1.5e-8,
  // more than the tolerance, so a plain double 0.1 here would fail.
  EXPECT_NEAR(appWorld().gameState->speed, before + 10 * static_cast<double>(0.1f), 1e-9);
  EXPECT_EQ(controller().forwardSpeed, appWorld().gameState->speed);
  appWorld().gameState->speed = 99.95;
  control({GLFW_KEY_LEFT_SHIFT}, 1);
  EXPECT_EQ(appWorld().gameState->speed, 100.0);
  control({GLFW_KEY_LEFT_SHIFT}, 1);
  EXPECT_EQ(appWorld().gameState->speed, 100.0);
}

// Uses the normal frame time, so it is the inMenu flag that stops flight and not a time step of
// zero. Boost starts at 0.5 because it could then move either way: the held Shift would raise it,
// and letting go would lower it.
TEST_F(InputControllerTest, MenuFreezesFlight) {
  appWorld().gameState->boost = 0.5f;
  appWorld().gameState->horizontalVelocity = 5.0;
  appWorld().gameState->inMenu = true;
  const glm::mat4 root = level_->world->playerRoot->modelMatrix;
  const double speed = appWorld().gameState->speed;
  control({GLFW_KEY_D, GLFW_KEY_LEFT_SHIFT}, 10);
  EXPECT_EQ(appWorld().gameState->boost, 0.5f);
  EXPECT_EQ(appWorld().gameState->horizontalVelocity, 5.0);
  EXPECT_EQ(level_->world->playerRoot->modelMatrix, root);
  EXPECT_EQ(appWorld().gameState->speed, speed);
}

// Each update first lowers the cooldown and then fires if it has run out. A shot sets it to 0.5,
// and four steps of 0.125 bring it back to 0, so frame 1 is followed by frames 5 and 9.
TEST_F(InputControllerTest, LeftControlFiresAtOnceThenEveryHalfSecond) {
  const std::string shot =
      "pew pew!\nplaying laser sound on source Resources/sounds/laser_rifle_test.wav\n";
  // An eighth of a second per frame: the cooldown reaches 0 exactly.
  std::vector<int> firingFrames;
  // Control stays held for all twelve frames; repeated fire needs no new key press.
  level_->heldKeys = {GLFW_KEY_LEFT_CONTROL};
  for (int frame = 1; frame <= 12; ++frame) {
    plinktest::CaptureStream out;
    controller().updateActions(0.125f, player(), level_->command());
    // The sound line is printed when the events are applied, so this must happen inside the
    // capture for the text to match the whole shot.
    appWorld().events.apply(*appWorld().gameState, *appWorld().services);
    if (out.text() == shot) {
      firingFrames.push_back(frame);
    } else {
      EXPECT_EQ(out.text(), "") << frame;
    }
  }
  EXPECT_EQ(firingFrames, (std::vector<int>{1, 5, 9}));
  EXPECT_EQ(level_->world->spaceship->lasers.size(), 3u);
  // Frame 9 set the cooldown to 0.5 and frames 10 to 12 took off 0.375. Eighths are exact in
  // binary, which allows an equality check.
  EXPECT_EQ(appWorld().gameState->laserCooldown, 0.125f);
}

// The frame loop hands the controls a frame time of 0 while the menu shows:
// a laser that is ready does not fire, and a cooldown left over stands still.
TEST_F(InputControllerTest, NoFiringInTheMenuWhereTheCooldownStandsStill) {
  appWorld().gameState->inMenu = true;
  appWorld().gameState->laserCooldown = 0.0f;
  EXPECT_EQ(control({GLFW_KEY_LEFT_CONTROL}, 10, 0.0f), "");
  EXPECT_TRUE(level_->world->spaceship->lasers.empty());
  appWorld().gameState->laserCooldown = 0.3f;
  EXPECT_EQ(control({GLFW_KEY_LEFT_CONTROL}, 10, 0.0f), "");
  EXPECT_EQ(appWorld().gameState->laserCooldown, 0.3f);
  // Out of the menu the same key fires as soon as the cooldown has run out.
  appWorld().gameState->inMenu = false;
  // The cooldown left at 0.3 would hold back the shot for this single frame, so it is cleared
  // first.
  appWorld().gameState->laserCooldown = 0.0f;
  // rfind with position 0 matches only at the very start of the text, so this reads as "begins
  // with"; the sound line that follows is not compared.
  EXPECT_EQ(control({GLFW_KEY_LEFT_CONTROL}, 1).rfind("pew pew!\n", 0), 0u);
  EXPECT_EQ(level_->world->spaceship->lasers.size(), 1u);
}

TEST_F(InputControllerTest, MenuKeys) {
  appWorld().gameState->inMenu = true;
  // Queues one press, runs one frame to use it up and checks that nothing stays queued, since a
  // leftover press would act again in the next step.
  const auto press = [this](input::Action action) {
    level_->press(action);
    const std::string out = control({}, 1);
    EXPECT_TRUE(appWorld().playerCommands->pendingPresses().empty());
    return out;
  };
  // START GAME (0), DAILY CHALLENGE (3), BEST GAMES (4), OPTIONS (2),
  // QUIT (1) from the top, round at the ends.
  const struct {
    input::Action press;
    // The list is walked in order and each row starts from the selection the row before left. Up
    // from 0 wraps to 1, five moves up return to 0, and five moves down go the other way round.
    int32_t selection;
  } kMoves[] = {{input::Action::kMenuUp, 1},   {input::Action::kMenuUp, 2},   {input::Action::kMenuUp, 4},
                {input::Action::kMenuUp, 3},   {input::Action::kMenuUp, 0},   {input::Action::kMenuDown, 3},
                {input::Action::kMenuDown, 4}, {input::Action::kMenuDown, 2}, {input::Action::kMenuDown, 1},
                {input::Action::kMenuDown, 0}};
  for (const auto& move : kMoves) {
    press(move.press);
    EXPECT_EQ(appWorld().gameState->menuSelection, move.selection);
  }

  // Outside the menu the menu moves do nothing, but the press is still taken.
  appWorld().gameState->inMenu = false;
  press(input::Action::kMenuDown);
  // The selection was back at 0 after the last move; a move that still worked would have made it
  // 3.
  EXPECT_EQ(appWorld().gameState->menuSelection, 0);
}

TEST_F(InputControllerTest, EnterOnEachEntry) {
  struct Case {
    int32_t selection;
    std::string output;
    bool start;
    bool quit;
  };
  const std::vector<Case> cases{
      {0, "Handling menu entry 0\nStopping menu sound\n", true, false},
      {1, "Handling menu entry 1\n", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    appWorld().gameState->inMenu = true;
    appWorld().gameState->startRequested = false;
    appWorld().gameState->quitRequested = false;
    // A value that neither entry would produce by itself: starting a game resets it to 1, while
    // quitting must leave the 7 alone.
    appWorld().gameState->nextLevelNumber = 7;
    appWorld().gameState->menuSelection = c.selection;
    level_->press(input::Action::kMenuChoose);
    EXPECT_EQ(control({}, 1), c.output);
    EXPECT_FALSE(appWorld().gameState->inMenu);
    EXPECT_EQ(appWorld().gameState->startRequested, c.start);
    EXPECT_EQ(appWorld().gameState->quitRequested, c.quit);
    EXPECT_EQ(appWorld().gameState->nextLevelNumber, c.start ? 1u : 7u);
  }
}

TEST_F(InputControllerTest, EnterOnOptionsOpensThemOverTheMenu) {
  int opened = 0;
  // The callback refers to the local counter, and the controller belongs to the fixture and
  // outlives it, so the callback is removed before the test returns.
  controller().optionsChosen = [&opened] { ++opened; };
  appWorld().gameState->inMenu = true;
  appWorld().gameState->startRequested = false;
  appWorld().gameState->menuSelection = 2;
  level_->press(input::Action::kMenuChoose);
  EXPECT_EQ(control({}, 1), "Handling menu entry 2\n");
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(appWorld().gameState->inMenu) << "the menu stays under the options";
  EXPECT_FALSE(appWorld().gameState->startRequested);
  EXPECT_FALSE(appWorld().gameState->quitRequested);
  controller().optionsChosen = nullptr;
}

TEST_F(InputControllerTest, SpaceStartsTheTongueInAndOutOfTheMenu) {
  for (const bool inMenu : {true, false}) {
    SCOPED_TRACE(inMenu);
    appWorld().gameState->inMenu = inMenu;
    auto& tongue = *level_->world->tongue;
    tongue.shooting = false;
    tongue.swingingBack = true;
    tongue.animationTime = 0.5f;
    level_->press(input::Action::kTongue);
    // Only the beginning of the text is compared, which leaves the rest of the sound file's name
    // open.
    const std::string out = control({}, 1);
    EXPECT_EQ(out.rfind("Start tongue animation\nplaying tongue licking sound on source "
                        "Resources/sounds/tongue/tongue_lick_",
                        0),
              0u)
        << out;
    EXPECT_TRUE(tongue.shooting);
    EXPECT_FALSE(tongue.swingingBack);
    EXPECT_EQ(tongue.animationTime, 0.38f);
    EXPECT_TRUE(appWorld().playerCommands->pendingPresses().empty());
  }
}

}  // namespace

namespace {

using input::GamepadState;

GamepadState restingPad() {
  GamepadState pad;
  // GLFW reports triggers from -1 when released to 1 when fully pulled, so 0 would stand for one
  // pulled halfway.
  pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = -1.0f;
  pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = -1.0f;
  return pad;
}

}  // namespace

TEST_F(InputControllerTest, GamepadAndKeyboardSteerTogether) {
  // Stick right on the pad, W on the keyboard, right trigger for boost.
  GamepadState pad = restingPad();
  // A stick at 0.9 speeds the ship up exactly as a held D does: 15 frames at 20 per second give
  // 5.0.
  pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = 0.9f;
  pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = 1.0f;
  level_->gamepads = {pad};
  appWorld().gameState->boost = 0.0f;
  {
    plinktest::CaptureStream out;
    // Passes the pad's state on to the player commands; control() doesn't read pads itself, so
    // this has to come first.
    app::readPlayerInput(appWorld());
  }
  control({GLFW_KEY_W}, 15);
  EXPECT_NEAR(appWorld().gameState->horizontalVelocity, 5.0, 1e-6);
  EXPECT_NEAR(appWorld().gameState->verticalVelocity, 5.0, 1e-6);
  EXPECT_GT(appWorld().gameState->boost, 0.0f);

  // The pad is pulled out: its controls let go, the keyboard's stay.
  level_->gamepads.clear();
  {
    plinktest::CaptureStream out;
    app::readPlayerInput(appWorld());
  }
  control({GLFW_KEY_W}, 6);
  // With the pad gone, no one steers sideways and the normal braking of 40 per second applies: six
  // frames take 4.0 off, leaving 1.0, while W keeps raising the vertical velocity.
  EXPECT_NEAR(appWorld().gameState->horizontalVelocity, 5.0 - 6 * 40.0 / 60.0, 1e-6);
  EXPECT_GT(appWorld().gameState->verticalVelocity, 5.0);
  appWorld().gameState->boost = 0.0f;
}

TEST_F(InputControllerTest, GamepadFiresWithAAndShootsTheTongueWithBOrX) {
  appWorld().gameState->laserCooldown = 0.0f;
  for (const int tongueButton : {GLFW_GAMEPAD_BUTTON_B, GLFW_GAMEPAD_BUTTON_X}) {
    SCOPED_TRACE(tongueButton);
    GamepadState pad = restingPad();
    level_->gamepads = {pad};
    // Reads the pad at rest first, so that the next read sees the buttons go from up to down. It
    // also clears the buttons the previous round left pressed.
    app::readPlayerInput(appWorld());
    // A and the tongue button in the same frame: both act.
    pad.buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_PRESS;
    pad.buttons[tongueButton] = GLFW_PRESS;
    level_->gamepads = {pad};
    app::readPlayerInput(appWorld());
    // Only the tongue is queued as a press. Fire is a held control, which reaches updateActions
    // through the step's command.
    EXPECT_EQ(appWorld().playerCommands->pendingPresses(), std::vector<input::Action>{input::Action::kTongue});
    const size_t lasersBefore = level_->world->spaceship->lasers.size();
    // A frame of 0.6 s outlasts the half-second cooldown, so the second round can fire even though
    // the first has just done so.
    const std::string out = control({}, 1, 0.6f);
    EXPECT_NE(out.find("pew pew!\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Start tongue animation\n"), std::string::npos) << out;
    EXPECT_EQ(level_->world->spaceship->lasers.size(), lasersBefore + 1);
  }
}

TEST_F(InputControllerTest, GamepadDrivesTheMenuAndBackQuits) {
  appWorld().gameState->inMenu = true;
  appWorld().gameState->menuSelection = 0;
  GamepadState pad = restingPad();
  level_->gamepads = {pad};
  app::readPlayerInput(appWorld());

  // D-pad up moves round to the quit entry; Start chooses it.
  pad.buttons[GLFW_GAMEPAD_BUTTON_DPAD_UP] = GLFW_PRESS;
  // The list holds a copy of pad, so a changed button takes effect only after pad is assigned
  // again.
  level_->gamepads = {pad};
  app::readPlayerInput(appWorld());
  control({}, 1);
  EXPECT_EQ(appWorld().gameState->menuSelection, 1);
  // Held: the selection stays.
  app::readPlayerInput(appWorld());
  control({}, 1);
  EXPECT_EQ(appWorld().gameState->menuSelection, 1);

  pad.buttons[GLFW_GAMEPAD_BUTTON_DPAD_UP] = GLFW_RELEASE;
  pad.buttons[GLFW_GAMEPAD_BUTTON_START] = GLFW_PRESS;
  level_->gamepads = {pad};
  // Cleared beforehand, so that a true afterwards can only come from choosing the entry.
  appWorld().gameState->quitRequested = false;
  app::readPlayerInput(appWorld());
  EXPECT_EQ(control({}, 1), "Handling menu entry 1\n");
  EXPECT_TRUE(appWorld().gameState->quitRequested);
  appWorld().gameState->quitRequested = false;

  // Back goes back as Escape does: in play it pauses, paused it leaves the
  // game for the menu, in the menu it quits.
  ASSERT_FALSE(glfwWindowShouldClose(appWorld().window.handle));
  pad.buttons[GLFW_GAMEPAD_BUTTON_START] = GLFW_RELEASE;
  appWorld().gameState->inMenu = false;
  // Expected paused and inMenu after each press of Back, starting in play: the first press pauses,
  // the second ends the pause and shows the menu.
  const std::vector<std::pair<bool, bool>> backSteps = {{true, false}, {false, true}};
  for (const auto& [pausedAfter, menuAfter] : backSteps) {
    level_->gamepads = {pad};
    app::readPlayerInput(appWorld());
    pad.buttons[GLFW_GAMEPAD_BUTTON_BACK] = GLFW_PRESS;
    level_->gamepads = {pad};
    plinktest::CaptureStream out;
    // No control step follows: pausing and leaving for the menu happen while the input is being
    // read.
    app::readPlayerInput(appWorld());
    pad.buttons[GLFW_GAMEPAD_BUTTON_BACK] = GLFW_RELEASE;
    EXPECT_EQ(appWorld().gameState->paused, pausedAfter);
    EXPECT_EQ(appWorld().gameState->inMenu, menuAfter);
    EXPECT_FALSE(glfwWindowShouldClose(appWorld().window.handle));
  }
  level_->gamepads = {pad};
  app::readPlayerInput(appWorld());
  pad.buttons[GLFW_GAMEPAD_BUTTON_BACK] = GLFW_PRESS;
  level_->gamepads = {pad};
  app::readPlayerInput(appWorld());
  EXPECT_TRUE(glfwWindowShouldClose(appWorld().window.handle));
  // The window is shared through appWorld(), so the close flag is taken back; left set, it would
  // fail the check that the window is open if this test ran again.
  glfwSetWindowShouldClose(appWorld().window.handle, GLFW_FALSE);
}

// Pausing depends on the state in which Start arrives: in play it toggles the pause and prints a
// line, in the menu it leaves the pause alone and prints nothing. The kMenuChoose press is queued
// in all three cases.
TEST_F(InputControllerTest, GamepadStartPausesAndResumesPlayButChoosesInTheMenu) {
  input::GamepadState pad;
  struct Case {
    bool inMenu;
    bool pausedBefore;
    bool pausedAfter;
    std::string printed;
  };
  const std::vector<Case> cases = {
      {false, false, true, "Game paused\n"},
      {false, true, false, "Game resumed\n"},
      {true, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printed);
    appWorld().gameState->inMenu = c.inMenu;
    appWorld().gameState->paused = c.pausedBefore;
    // Starts each case with an empty queue, because the comparison below expects exactly one
    // press.
    appWorld().playerCommands->dropPresses();
    pad.buttons[GLFW_GAMEPAD_BUTTON_START] = GLFW_RELEASE;
    level_->gamepads = {pad};
    // A read with Start released, so that the following read counts as a new press even though the
    // case before ended with the button down.
    app::readPlayerInput(appWorld());
    pad.buttons[GLFW_GAMEPAD_BUTTON_START] = GLFW_PRESS;
    level_->gamepads = {pad};
    plinktest::CaptureStream out;
    app::readPlayerInput(appWorld());
    EXPECT_EQ(appWorld().gameState->paused, c.pausedAfter);
    EXPECT_EQ(out.text(), c.printed);
    // In the menu Start chooses the entry, as Enter does.
    EXPECT_EQ(appWorld().playerCommands->pendingPresses(),
              std::vector<input::Action>{input::Action::kMenuChoose});
    // No control step runs here to use up the press, so it is dropped by hand and can't choose a
    // menu entry later.
    appWorld().playerCommands->dropPresses();
  }
  appWorld().gameState->paused = false;
}
