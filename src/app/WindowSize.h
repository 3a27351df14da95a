// Following the window's framebuffer size: the render targets, the viewport,
// the projection's aspect and the HUD all go with it, so a resized window
// shows the whole picture in its own shape.
#pragma once

#include <cstdint>
#include <functional>

#include "app/World.h"

namespace plinkastrovenor::app {

struct FramebufferSize {
  int32_t width = 0;
  int32_t height = 0;
};

// The game window's framebuffer size now; 0 x 0 while it is minimised.
FramebufferSize gameWindowFramebufferSize(const GameWindow& window);

// Whether there is anything to draw into at this size: false for a side of
// 0 or less (a minimised window).
bool hasArea(const FramebufferSize& size);

// Takes a new size over: the world's window size that the projection and
// the HUD read, the viewport, the game world's render targets and the HUD's
// placements.
// A size without area changes nothing, so no target is ever made empty;
// neither does the size already in use.
void followFramebufferSize(World& world, const FramebufferSize& size);

}  // namespace plinkastrovenor::app
