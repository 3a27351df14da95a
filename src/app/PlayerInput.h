// Reading the player's keys and gamepads once a frame, after the window's
// events: what is held goes into the step commands, and the gamepad's Back
// and Start act on the game at once, as Escape and P do.
#pragma once

#include "app/World.h"

namespace plinkastrovenor::app {

// Reads the frame's held controls and gamepads into the world's player
// commands. Back goes back as Escape does (pauses a game in play, leaves a
// paused one for the menu, closes the window from the menu); in play Start
// pauses and resumes. A kept game played back takes neither.
void readPlayerInput(World& world);

}  // namespace plinkastrovenor::app
