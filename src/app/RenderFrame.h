// One frame to the window: the world's scene and effects, then the HUD and
// the menu on top.
#pragma once

namespace plinkastrovenor::app {

// Builds the frame matrices from the player root and the camera, renders
// the world, then the HUD and (in the menu) the menu, blended while the F9
// toggle is on.
void renderFrame(float boost);

// The HUD and (in the menu) the menu over the picture in the window,
// blended while the F9 toggle is on: the last part of renderFrame.
void drawHudAndMenu();

}  // namespace plinkastrovenor::app
