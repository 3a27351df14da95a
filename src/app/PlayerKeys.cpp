// Key events through the player's bindings.
#include "app/PlayerKeys.h"

#include <GLFW/glfw3.h>

#include <utility>

#include "app/BestGamesScreen.h"
#include "app/OptionsScreen.h"
#include "app/Window.h"
#include "game/GameState.h"
#include "game/Pause.h"
#include "input/KeyCallback.h"

namespace plinkastrovenor::app {

namespace {

// Routes the window's GLFW events to one PlayerKeys object, found again through the window's user
// pointer that attach() sets, so that pointer must keep naming it. A press runs down a fixed chain
// in onKey, where an earlier branch that claims it hides it from the later ones: binding a key,
// the press taker, fullscreen, mute, pause and back, then player actions, and last the function
// keys. Lost focus and minimising bypass the chain and pause the game.
PlayerKeys& handlerOf(GLFWwindow* gameWindow) {
  return *static_cast<PlayerKeys*>(glfwGetWindowUserPointer(gameWindow));
}

void forwardKey(GLFWwindow* gameWindow, int key, int scancode, int action, int mods) {
  handlerOf(gameWindow).onKey(gameWindow, key, scancode, action, mods);
}

void forwardFocus(GLFWwindow* gameWindow, int focused) { handlerOf(gameWindow).onFocus(focused == GLFW_TRUE); }

constexpr input::Action kHeldActions[] = {input::Action::kSteerUp,    input::Action::kSteerDown,
                                         input::Action::kSteerLeft,  input::Action::kSteerRight,
                                         input::Action::kBoost,      input::Action::kFire};

void forwardMinimise(GLFWwindow* gameWindow, int minimised) {
  handlerOf(gameWindow).onMinimise(minimised == GLFW_TRUE);
}

}  // namespace

input::PlayerCommands::HeldPoll boundKeyPoll(const input::KeyBindings& bindings, std::function<bool(int)> isDown) {
  // The bindings are captured by reference, so a key rebound later counts from the next poll
  // without building a new one.
  return [&bindings, isDown = std::move(isDown)](input::Action action) { return bindings.holds(action, isDown); };
}

// The game state, services and commands are dereferenced here, so they must already exist. The two
// screens are read once as plain pointers; one created or replaced later would not be noticed.
PlayerKeys::PlayerKeys(World& world)
    : bindings_(world.settings.keys),
      gameState_(*world.gameState),
      services_(*world.services),
      commands_(*world.playerCommands),
      window_(world.window),
      functionKeys_{world.renderSettings, world.frameTimes},
      options_(world.options.get()),
      bestGames_(world.bestGames.get()) {}

// GLFW keeps this object's bare address, so it must neither move nor go away while the window can
// still deliver events.
void PlayerKeys::attach() {
  GLFWwindow* gameWindow = window_.handle;
  glfwSetWindowUserPointer(gameWindow, this);
  glfwSetKeyCallback(gameWindow, forwardKey);
  glfwSetWindowFocusCallback(gameWindow, forwardFocus);
  glfwSetWindowIconifyCallback(gameWindow, forwardMinimise);
}

void PlayerKeys::onFocus(bool focused) {
  if (!focused) {
    game::pauseGame(gameState_, services_, "the window lost the focus");
  }
}

void PlayerKeys::onMinimise(bool minimised) {
  if (minimised) {
    game::pauseGame(gameState_, services_, "the window was minimised");
  }
}

void PlayerKeys::onKey(GLFWwindow* gameWindow, int key, int scancode, int action, int mods) {
  // Key repeats end here too, so holding the mute key toggles the sound once, not over and over.
  if (action != GLFW_PRESS) {
    return;
  }
  // Binding a key needs the key itself, whatever it is bound to now.
  if (options_ != nullptr && options_->takeKey(key)) {
    return;
  }
  if (pressTaker_ && pressTaker_()) {
    return;
  }
  const bool altEnter = (mods & GLFW_MOD_ALT) && (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER);
  if (altEnter || bindings_.binds(input::Action::kFullscreen, key)) {
    toggleFullscreen(window_);
    return;
  }
  if (bindings_.binds(input::Action::kMute, key)) {
    services_.toggleMute();
    return;
  }
  if (bindings_.binds(input::Action::kPause, key)) {
    game::togglePause(gameState_, services_);
    return;
  }
  // Escape quits only from the menu; in play it pauses first. In the menu
  // a key that also moves or chooses does that instead.
  const auto press = bindings_.pressedAction(key);
  const bool screenOpen =
      (options_ != nullptr && options_->isOpen()) || (bestGames_ != nullptr && bestGames_->isOpen());
  // Must come before goBack below: in the menu that answers kQuit, and Escape would close the
  // window instead of leaving the screen.
  if (screenOpen && gameState_.inMenu && bindings_.binds(input::Action::kBack, key)) {
    commands_.pressed(input::Action::kBack);
    return;
  }
  if (bindings_.binds(input::Action::kBack, key) && game::goBack(gameState_, services_) != game::BackStep::kQuit) {
    return;
  }
  if (press == input::Action::kBack) {
    glfwSetWindowShouldClose(gameWindow, GLFW_TRUE);
    return;
  }
  // A held control pressed and let go within one frame still counts once.
  for (const input::Action held : kHeldActions) {
    // No return here: a key bound to both a held control and a press action reports both.
    if (bindings_.binds(held, key)) {
      commands_.pressed(held);
    }
  }
  if (press) {
    input::reportPress(*press);
    commands_.pressed(*press);
    return;
  }
  // Reached only by keys without a player action, so binding F5 to one takes it from the function
  // keys.
  if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F9) {
    input::keyCallback(gameWindow, key, scancode, action, mods, functionKeys_);
  }
}

}  // namespace plinkastrovenor::app
