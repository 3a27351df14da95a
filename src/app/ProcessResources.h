// Every process-wide owner of a run, declared in one place. Members go in
// the reverse of their declaration order, so the order below, read from the
// bottom up, is the shut-down order: collision dispatch, collision world and
// its parts, game world, the models but the tongue's, camera, controls, HUD,
// game state, level, tongue model.
#pragma once

#include <memory>

#include "core/RenderSettings.h"
#include "render/FrameView.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionWorld;

namespace plinkastrovenor::assets {
class Model;
}
namespace camera {
class Camera;
}
namespace plinkastrovenor::game {
class GameState;
class Level;
}  // namespace plinkastrovenor::game
namespace plinkastrovenor::input {
class InputController;
}
namespace plinkastrovenor::render {
class DebugDraw;
}
namespace plinkastrovenor::scene {
class CollisionDispatch;
class GameWorld;
}  // namespace plinkastrovenor::scene
namespace plinkastrovenor::ui {
class Hud;
}

namespace plinkastrovenor::app {

struct ProcessResources {
  ProcessResources();
  // Takes the collision objects out of the collision world first: they
  // belong to the scene objects, which go with the game world after it.
  ~ProcessResources();
  // Moving leaves every owner of the source empty.
  ProcessResources(ProcessResources&&) noexcept;
  ProcessResources(const ProcessResources&) = delete;
  ProcessResources& operator=(const ProcessResources&) = delete;
  ProcessResources& operator=(ProcessResources&&) = delete;

  // How frames are drawn, switched by the function keys F3 to F9.
  core::RenderSettings renderSettings;
  // The frame-time lines F2 switches.
  core::FrameTimeReport frameTimes;
  // Each frame's view, remembering the last one's for the motion blur.
  render::FrameViewSequence frameViews;
  std::unique_ptr<assets::Model> tongueModel;
  // Replaced at every level change; the game state's `level` points at it.
  std::unique_ptr<game::Level> currentLevel;
  std::unique_ptr<game::GameState> gameState;
  std::unique_ptr<ui::Hud> hud;
  std::unique_ptr<input::InputController> inputController;
  std::unique_ptr<camera::Camera> mainCamera;
  std::unique_ptr<assets::Model> spaceshipModel;
  std::unique_ptr<assets::Model> asteroidModelXXL;
  std::unique_ptr<assets::Model> asteroidModelXL;
  std::unique_ptr<assets::Model> asteroidModelL;
  std::unique_ptr<assets::Model> asteroidModelM;
  std::unique_ptr<assets::Model> pumpkinModel;
  std::unique_ptr<assets::Model> laserModel;
  std::unique_ptr<scene::GameWorld> gameWorld;
  std::unique_ptr<btCollisionConfiguration> collisionConfiguration;
  std::unique_ptr<btCollisionDispatcher> collisionDispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<render::DebugDraw> debugDrawer;  // the collision-shape view
  std::unique_ptr<btCollisionWorld> collisionWorld;
  // Remembers the last reported pair across frames and levels of the run.
  std::unique_ptr<scene::CollisionDispatch> collisionDispatch;
};

// The run's one record. It is never destroyed by the process's exit
// handlers: a run that ends through exit() (Xlib does that when the display
// goes) must not release GL objects after the context is gone, nor in
// whatever order the handlers of separate files would choose. The game
// releases it with releaseResources() while the context still exists.
ProcessResources& processResources();

// Takes every collision object out of the world, last first (none when
// there is no world). The objects belong to their scene objects.
void removeCollisionObjects(btCollisionWorld* world);

}  // namespace plinkastrovenor::app
