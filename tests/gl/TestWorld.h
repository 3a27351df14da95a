// A running level as the game sets it up: the shipped models, a real Bullet
// collision world, the game state and current level of the application, the
// camera, the game world and the controls with scripted held keys. frame()
// runs the world's part of one pass of the frame loop.
#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GlTestFiles.h"
#include "assets/Model.h"
#include "input/InputController.h"
#include "scene/Camera.h"
#include "scene/CollisionDispatch.h"
#include "scene/GameWorld.h"

namespace plinktest {

class TestWorld {
 public:
  // Level 1 from the given seed, still in the menu. Needs the generated
  // Resources/ and the Shader/ sources of the run directory.
  explicit TestWorld(uint32_t levelSeed);
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  // Whether the run directory holds the generated models.
  static bool resourcesAvailable();

  // Input, controls, updates, collisions, the level rules and drawing, in
  // the frame loop's order; dt is 0 while the menu is shown. Returns what
  // the pass printed.
  std::string frame(float dt);

  // Whether drawing the object issues any draw of its own.
  static bool draws(plinkastrovenor::scene::SceneObject& object);

  std::set<int> heldKeys;  // GLFW key codes held during the next frames
  std::vector<plinkastrovenor::input::GamepadState> gamepads;  // connected gamepads, as the next reading sees them

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld collisionWorld{&dispatcher, &broadphase, &configuration};

 private:
  ScopedWorkingDirectory runDirectory_;
  std::vector<std::unique_ptr<plinkastrovenor::assets::Model>> models_;

 public:
  std::unique_ptr<camera::Camera> camera;
  std::unique_ptr<plinkastrovenor::scene::GameWorld> world;
  plinkastrovenor::scene::CollisionDispatch dispatch;
  std::unique_ptr<plinkastrovenor::input::InputController> controls;
};

}  // namespace plinktest
