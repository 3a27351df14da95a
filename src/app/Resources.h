// The process-wide resources of a run: the camera, the collision world with
// its parts, the shared models and the game world. Created once after the
// window and the first level exist, released once after the frame loop.
#pragma once

#include <memory>

#include "assets/Model.h"
#include "render/DebugDraw.h"
#include "scene/Camera.h"
#include "scene/CollisionDispatch.h"
#include "scene/GameWorld.h"
#include "ui/Hud.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionWorld;

namespace plinkastrovenor::app {

extern std::unique_ptr<camera::Camera> mainCamera;
extern std::unique_ptr<btCollisionConfiguration> collisionConfiguration;
extern std::unique_ptr<btCollisionDispatcher> collisionDispatcher;
extern std::unique_ptr<btBroadphaseInterface> broadphase;
extern std::unique_ptr<btCollisionWorld> collisionWorld;
extern std::unique_ptr<render::DebugDraw> debugDrawer;  // the collision-shape view
// Remembers the last reported pair across frames and levels.
extern scene::CollisionDispatch collisionDispatch;

extern std::unique_ptr<assets::Model> pumpkinModel;
extern std::unique_ptr<assets::Model> asteroidModelM;
extern std::unique_ptr<assets::Model> asteroidModelL;
extern std::unique_ptr<assets::Model> asteroidModelXL;
extern std::unique_ptr<assets::Model> asteroidModelXXL;
extern std::unique_ptr<assets::Model> laserModel;
extern std::unique_ptr<assets::Model> spaceshipModel;
extern std::unique_ptr<assets::Model> tongueModel;

extern std::unique_ptr<scene::GameWorld> gameWorld;
extern std::unique_ptr<ui::Hud> hud;

// Creates every resource in start-up order and sets the world up for the
// current level. A shader or model that cannot be loaded ends the run.
void initResources();

// Takes every collision object out of the collision world, last first. The
// objects belong to their scene objects and are released with them.
void removeAllCollisionObjects();

// Empties the collision world and sets the game world up for the current
// level; the level changes call it after replacing the level.
void rebuildLevelWorld();

// Releases the resources in shut-down order: collision world and its parts,
// game world, the models but the tongue's, and the camera.
void releaseResources();

// Releases what outlives releaseResources (the HUD, the game state, then
// the tongue model) while the GL context still exists.
void releaseLastResources();

}  // namespace plinkastrovenor::app
