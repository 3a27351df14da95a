// One frame to the window: the world's scene and effects, then the HUD and
// the menu on top.
#pragma once

#include <glm/mat4x4.hpp>

#include "render/FrameView.h"

namespace plinkastrovenor::app {

// Takes the frame's view from the run's view sequence, with the player
// root at playerPose and the camera, renders the world in it, then the HUD
// and (in the menu) the menu, blended while the F9 setting is on. Changes
// nothing of the game.
void renderFrame(float boost, const glm::mat4& playerPose);

// The same with the player root where the last step left it.
void renderFrame(float boost);

// The same in the given view; the view sequence is left alone.
void renderFrame(const render::FrameView& frame, float boost);

// The HUD and (in the menu) the menu over the picture in the window,
// blended while the F9 setting is on: the last part of renderFrame.
void drawHudAndMenu();

}  // namespace plinkastrovenor::app
