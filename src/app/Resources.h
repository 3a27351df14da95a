// Setting the game up in a world and taking it down: the camera, the
// collision world with its parts, the shared models, the game world and the
// HUD. Created once after the window and the first level exist, released
// once after the frame loop.
#pragma once

#include "app/World.h"
#include "assets/ModelPrefetch.h"
#include "render/SkyBox.h"

namespace plinkastrovenor::app {

// The files a start reads ahead for initResources: the models (with their
// textures) and the sky's images. Start-up owns it and hands it down; each
// file is taken by the model or the sky that needs it.
struct ResourceFilesAhead {
  assets::ModelFilesAhead models;
  render::SkyFacesAhead sky;
};

// Queues the model files and the sky's images that initResources will need
// on the read-ahead thread, in the order it takes them, so the reading runs
// while the window opens and the shaders build. Needs no window; a file
// that cannot be read is reported when initResources reaches it, as
// without this.
ResourceFilesAhead prefetchResourceFiles();

// Creates every resource of the world's game in start-up order and sets
// the game world up for the current level, drawn at the render scale (see
// GameWorld::setRenderScale). Files read ahead are taken from readAhead
// when given; the others are read here. A shader or model that cannot be
// loaded ends the run.
void initResources(World& world, float renderScale = 1.0f, ResourceFilesAhead* readAhead = nullptr);

// The part of initResources a game without a window needs: the camera, the
// collision world with its parts, the ship's and the tongue's models kept
// on the CPU (the ship's hull, the tongue's skeleton), and a game world that
// is never drawn, set up for the current level. Needs no GL context.
void initSimulationResources(World& world);

// Empties the collision world and sets the game world up for the current
// level; the level changes call it after replacing the level.
void rebuildLevelWorld(World& world);

}  // namespace plinkastrovenor::app
