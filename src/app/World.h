// The one owner of a run's state: the window, the player's settings, how
// frames are drawn (render settings, frame views, frame-time report), and
// the game with everything it is made of (game state with its sound board,
// level, HUD, controls, camera, models, game world, collision world). Each
// part is handed what it needs by whoever holds the world; nothing reaches
// for it on its own.
#pragma once

#include <memory>

#include "app/GameWindow.h"
#include "app/Settings.h"
#include "core/FrameTimeReport.h"
#include "core/RenderSettings.h"
#include "game/GameEvents.h"
#include "game/Level.h"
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
class GameServices;
class GameState;
class Level;
}  // namespace plinkastrovenor::game
namespace plinkastrovenor::input {
class InputController;
class PlayerCommands;
}  // namespace plinkastrovenor::input
namespace plinkastrovenor::render {
class DebugDraw;
class DynamicRenderScale;
}
namespace plinkastrovenor::scene {
class CollisionDispatch;
class GameWorld;
}  // namespace plinkastrovenor::scene
namespace plinkastrovenor::ui {
class Hud;
}

namespace plinkastrovenor::app {

class OptionsScreen;
class BestGamesScreen;

class World {
 public:
  World();
  // Releases the game (see releaseGame); the window is the caller's to close.
  ~World();
  // Scene objects and the HUD hold on to parts of it (the window's size,
  // the game state), so it stays where it was made.
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Releases every owner of the game in shut-down order: the collision
  // objects out of the collision world first (they belong to the scene
  // objects), then the collision dispatch, the collision world and its
  // parts, the game world, the models but the tongue's, the camera, the
  // controls, the HUD, the services, the game state, the level and the
  // tongue's model.
  // Every one of them holds GL objects, so this runs while the context
  // exists. The window, the settings and the frame views stay.
  void releaseGame();

  GameWindow window;
  Settings settings;
  // The menu's options, which change the settings; none in the tests that
  // do not ask for them.
  std::unique_ptr<OptionsScreen> options;
  // The menu's table of best games; none in the tests that do not use it.
  std::unique_ptr<BestGamesScreen> bestGames;

  // How frames are drawn, switched by the function keys F3 to F9.
  core::RenderSettings renderSettings;
  // The frame-time lines F2 switches.
  core::FrameTimeReport frameTimes;
  // Each frame's view, remembering the last one's for the motion blur.
  render::FrameViewSequence frameViews;
  // With a dynamic render scale: what chooses it from the frame times.
  std::unique_ptr<render::DynamicRenderScale> dynamicRenderScale;
  std::unique_ptr<assets::Model> tongueModel;
  // Replaced at every level change; the game state's `level` points at it.
  std::unique_ptr<game::Level> currentLevel;
  // The sound board and the highscore file (nothing, without a window).
  std::unique_ptr<game::GameServices> services;
  // Where each new level's seed comes from.
  game::SeedSource levelSeeds = game::osRandomSeed;
  // The run's play data.
  std::unique_ptr<game::GameState> gameState;
  // What the current pass of a step has reported, for the rules.
  game::GameEvents events;
  std::unique_ptr<ui::Hud> hud;
  // The player's keys and pads, one command per step.
  std::unique_ptr<input::PlayerCommands> playerCommands;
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

// The run's one world: the only state of the game at namespace scope,
// handed down from the entry point (and from the tests' and benchmarks'
// fixtures). It is never destroyed by the process's exit handlers: a run
// that ends through exit() (Xlib does that when the display goes) must not
// release GL objects after the context is gone, nor in whatever order the
// handlers of separate files would choose. The run releases the game with
// World::releaseGame() while the context still exists.
World& processWorld();

// Whether one of the menu's own screens is open over it: the options or
// the table of best games.
bool menuScreenOpen(const World& world);

// Takes every collision object out of the world, last first (none when
// there is no world). The objects belong to their scene objects.
void removeCollisionObjects(btCollisionWorld* world);

}  // namespace plinkastrovenor::app
