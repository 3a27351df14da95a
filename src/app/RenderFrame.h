// One frame to the window: the world's scene and effects, then the HUD and
// the menu on top.
#pragma once

#include <glm/mat4x4.hpp>

#include "app/World.h"

namespace plinkastrovenor::app {

// Builds the frame matrices from the player root at playerPose and the
// camera, renders the game world, then the HUD and (in the menu) the menu,
// blended while the F9 toggle is on. Changes nothing of the game.
void renderFrame(const World& world, float boost, const glm::mat4& playerPose);

// The same with the player root where the last step left it.
void renderFrame(const World& world, float boost);

// The HUD and (in the menu) the menu over the picture in the window,
// blended while the F9 toggle is on: the last part of renderFrame.
void drawHudAndMenu(const World& world);

}  // namespace plinkastrovenor::app
