// The window size is read every pass rather than through a size callback:
// one GLFW call, and the change lands at a fixed point of the pass.
#include "app/WindowSize.h"

// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on

#include "app/Resources.h"
#include "app/Window.h"
#include "scene/GameWorld.h"
#include "ui/Hud.h"

namespace plinkastrovenor::app {

FramebufferSize gameWindowFramebufferSize() {
  // Some window systems keep the old size for an iconified window.
  if (glfwGetWindowAttrib(window, GLFW_ICONIFIED)) {
    return {};
  }
  FramebufferSize size;
  glfwGetFramebufferSize(window, &size.width, &size.height);
  return size;
}

bool hasArea(const FramebufferSize& size) { return size.width > 0 && size.height > 0; }

void followFramebufferSize(const FramebufferSize& size) {
  if (!hasArea(size) || (size.width == windowWidth && size.height == windowHeight)) {
    return;
  }
  windowWidth = size.width;
  windowHeight = size.height;
  glViewport(0, 0, windowWidth, windowHeight);
  if (gameWorld) {
    gameWorld->windowWidth = windowWidth;
    gameWorld->windowHeight = windowHeight;
    gameWorld->createRenderTargets();
  }
  if (hud) {
    hud->followWindowSize();
  }
}

}  // namespace plinkastrovenor::app
