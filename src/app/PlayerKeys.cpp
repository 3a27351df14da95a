// Key events through the player's bindings.
#include "app/PlayerKeys.h"

#include <GLFW/glfw3.h>

#include <utility>

#include "app/Window.h"
#include "audio/BoomBox.h"
#include "game/GameState.h"
#include "input/KeyCallback.h"

namespace plinkastrovenor::app {

namespace {

void forwardKey(GLFWwindow* gameWindow, int key, int scancode, int action, int mods) {
  static_cast<PlayerKeys*>(glfwGetWindowUserPointer(gameWindow))->onKey(gameWindow, key, scancode, action, mods);
}

}  // namespace

input::InputController::KeyPoll boundKeyPoll(const input::KeyBindings& bindings, std::function<bool(int)> isDown) {
  return [&bindings, isDown = std::move(isDown)](int gameKey) { return bindings.holds(gameKey, isDown); };
}

PlayerKeys::PlayerKeys(const input::KeyBindings& bindings, game::GameState& gameState)
    : bindings_(bindings), gameState_(gameState) {}

void PlayerKeys::attach(GLFWwindow* gameWindow) {
  glfwSetWindowUserPointer(gameWindow, this);
  glfwSetKeyCallback(gameWindow, forwardKey);
}

void PlayerKeys::onKey(GLFWwindow* gameWindow, int key, int scancode, int action, int mods) {
  if (action != GLFW_PRESS) {
    input::keyCallback(gameWindow, key, scancode, action, mods);
    return;
  }
  const bool altEnter = (mods & GLFW_MOD_ALT) && (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER);
  if (altEnter || bindings_.binds(input::Action::kFullscreen, key)) {
    toggleFullscreen();
    return;
  }
  if (bindings_.binds(input::Action::kMute, key)) {
    gameState_.boomBox->toggleMute();
    return;
  }
  if (const auto gameKey = bindings_.callbackKeyFor(key)) {
    input::keyCallback(gameWindow, *gameKey, scancode, action, mods);
  }
}

}  // namespace plinkastrovenor::app
