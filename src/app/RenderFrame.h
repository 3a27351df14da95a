// One frame to the window: the world's scene and effects, then the HUD and
// the menu on top.
#pragma once

#include <glm/mat4x4.hpp>

#include "app/World.h"
#include "render/FrameView.h"

namespace plinkastrovenor::app {

// Takes the frame's view from the world's view sequence, with the player
// root at playerPose and the camera, and renders the frame in it. Changes
// nothing of the game; the view sequence moves on.
void renderFrame(World& world, float boost, const glm::mat4& playerPose);

// The same with the player root where the last step left it.
void renderFrame(World& world, float boost);

// The frame in the given view: the game world's scene and effects with
// the world's render settings, then the HUD and (in the menu) the menu,
// blended while the F9 setting is on. A reading of the world.
void renderFrame(const World& world, const render::FrameView& frame, float boost);

// The HUD and (in the menu) the menu over the picture in the window,
// blended while the F9 setting is on: the last part of renderFrame. With
// menuCoverDrawn the menu's dimming is left out (renderFrame drew it into
// the picture before scaling it up).
void drawHudAndMenu(const World& world, bool menuCoverDrawn = false);

}  // namespace plinkastrovenor::app
