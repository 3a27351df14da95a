// The window size is read every pass rather than through a size callback:
// one GLFW call, and the change lands at a fixed point of the pass.
#include "app/WindowSize.h"

// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on

#include "scene/GameWorld.h"
#include "ui/Hud.h"

namespace plinkastrovenor::app {

FramebufferSize gameWindowFramebufferSize(const GameWindow& window) {
  // Some window systems keep the old size for an iconified window.
  if (glfwGetWindowAttrib(window.handle, GLFW_ICONIFIED)) {
    return {};
  }
  FramebufferSize size;
  glfwGetFramebufferSize(window.handle, &size.width, &size.height);
  return size;
}

bool hasArea(const FramebufferSize& size) { return size.width > 0 && size.height > 0; }

void followFramebufferSize(World& world, const FramebufferSize& size) {
  GameWindow& window = world.window;
  if (!hasArea(size) || (size.width == window.width && size.height == window.height)) {
    return;
  }
  window.width = size.width;
  window.height = size.height;
  glViewport(0, 0, window.width, window.height);
  if (world.gameWorld) {
    world.gameWorld->windowWidth = window.width;
    world.gameWorld->windowHeight = window.height;
    world.gameWorld->createRenderTargets();
  }
  if (world.hud) {
    world.hud->followWindowSize();
  }
}

}  // namespace plinkastrovenor::app
