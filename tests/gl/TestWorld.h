// A running game as start-up sets it up (the application's resources, the
// shipped models, a real Bullet collision world) on a seeded level 1, with
// scripted held keys and a scripted clock. frame() runs one pass of the
// game's own frame loop.
#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GlTestFiles.h"
#include "app/FrameLoop.h"
#include "game/GameState.h"
#include "input/InputController.h"
#include "input/GamepadInput.h"
#include "input/KeyBindings.h"
#include "input/StepCommand.h"
#include "scene/Camera.h"
#include "scene/GameWorld.h"

namespace plinktest {

class TestWorld {
 public:
  // Level 1 from the given seed, still in the menu. Needs the generated
  // Resources/ and the Shader/ sources of the run directory.
  explicit TestWorld(uint32_t levelSeed);
  // Releases the resources in the game's shut-down order.
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  // Whether the run directory holds the generated models.
  static bool resourcesAvailable();

  // One pass of the game's frame loop, dt seconds after the previous one
  // (the world sees 0 while the menu is shown). Returns what it printed.
  std::string frame(float dt);
  // The steps that dt seconds of the game's frame loop hold, with the held
  // keys read as a frame reads them, without the window's events or
  // drawing. Returns what they printed.
  std::string steps(float dt);
  // The loop's steps so far.
  uint64_t stepsRun() const { return loop_->stepsRun(); }
  // The game's frame loop that frame() and steps() run.
  plinkastrovenor::app::FrameLoop& loop() { return *loop_; }

  // Whether drawing the object issues any draw of its own.
  static bool draws(plinkastrovenor::scene::SceneObject& object);

  // The next step's command as the frame loop would take it now: the held
  // keys and the gamepads read afresh, with the presses made so far.
  plinkastrovenor::input::StepCommand command();
  // A single press of the player's, as the window's key handler passes it
  // on (menu moves, the menu's choice, the tongue; a tap of a held control).
  void press(plinkastrovenor::input::Action action);

  std::set<int> heldKeys;  // GLFW key codes held during the next frames, through the default bindings
  std::vector<plinkastrovenor::input::GamepadState> gamepads;  // connected gamepads, as the next reading sees them

  // The running game's parts, owned by the game's world.
  plinkastrovenor::game::GameState* state = nullptr;
  plinkastrovenor::scene::GameWorld* world = nullptr;
  camera::Camera* camera = nullptr;
  btCollisionWorld* collisionWorld = nullptr;
  plinkastrovenor::input::InputController* controls = nullptr;

 private:
  ScopedWorkingDirectory runDirectory_;
  plinkastrovenor::input::KeyBindings bindings_;
  double now_ = 0.0;
  std::unique_ptr<plinkastrovenor::app::FrameLoop> loop_;
};

}  // namespace plinktest
