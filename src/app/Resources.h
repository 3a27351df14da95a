// The process-wide resources of a run: the camera, the collision world with
// its parts, the shared models, the game world and the HUD. Created once
// after the window and the first level exist, released once after the frame
// loop.
#pragma once

#include <memory>

#include "app/ProcessResources.h"
#include "assets/Model.h"
#include "render/DebugDraw.h"
#include "scene/Camera.h"
#include "scene/CollisionDispatch.h"
#include "scene/GameWorld.h"
#include "ui/Hud.h"

namespace plinkastrovenor::app {

// The run's owners (app/ProcessResources.h) under their own names.
inline std::unique_ptr<camera::Camera>& mainCamera = processResources().mainCamera;
inline std::unique_ptr<btCollisionConfiguration>& collisionConfiguration =
    processResources().collisionConfiguration;
inline std::unique_ptr<btCollisionDispatcher>& collisionDispatcher = processResources().collisionDispatcher;
inline std::unique_ptr<btBroadphaseInterface>& broadphase = processResources().broadphase;
inline std::unique_ptr<btCollisionWorld>& collisionWorld = processResources().collisionWorld;
inline std::unique_ptr<render::DebugDraw>& debugDrawer = processResources().debugDrawer;
inline std::unique_ptr<scene::CollisionDispatch>& collisionDispatch = processResources().collisionDispatch;

inline std::unique_ptr<assets::Model>& pumpkinModel = processResources().pumpkinModel;
inline std::unique_ptr<assets::Model>& asteroidModelM = processResources().asteroidModelM;
inline std::unique_ptr<assets::Model>& asteroidModelL = processResources().asteroidModelL;
inline std::unique_ptr<assets::Model>& asteroidModelXL = processResources().asteroidModelXL;
inline std::unique_ptr<assets::Model>& asteroidModelXXL = processResources().asteroidModelXXL;
inline std::unique_ptr<assets::Model>& laserModel = processResources().laserModel;
inline std::unique_ptr<assets::Model>& spaceshipModel = processResources().spaceshipModel;
inline std::unique_ptr<assets::Model>& tongueModel = processResources().tongueModel;

inline std::unique_ptr<scene::GameWorld>& gameWorld = processResources().gameWorld;
inline std::unique_ptr<ui::Hud>& hud = processResources().hud;

// Queues the model files (with their textures) and the sky's images that
// initResources will need on the read-ahead thread, so the reading runs
// while the window opens and the shaders build. Needs no window; a file
// that cannot be read is reported when initResources reaches it, as
// without this.
void prefetchResourceFiles();

// Creates every resource in start-up order and sets the world up for the
// current level, drawn at the render scale (see GameWorld::setRenderScale).
// A shader or model that cannot be loaded ends the run.
void initResources(float renderScale = 1.0f);

// Takes every collision object out of the collision world, last first. The
// objects belong to their scene objects and are released with them.
void removeAllCollisionObjects();

// Empties the collision world and sets the game world up for the current
// level; the level changes call it after replacing the level.
void rebuildLevelWorld();

// Releases every owner of the run in shut-down order (see
// app/ProcessResources.h) while the GL context still exists, and leaves
// them all empty.
void releaseResources();

}  // namespace plinkastrovenor::app
