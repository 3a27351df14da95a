// The window's key handler: the player's key bindings in front of the
// game's key callback, the keys that act on the window, the sound and the
// pause (mute, fullscreen, pause, Escape), and the pause when the window
// loses the focus or is minimised.
#pragma once

#include <functional>
#include <utility>

#include "app/World.h"
#include "input/PlayerCommands.h"
#include "input/KeyBindings.h"
#include "input/KeyCallback.h"

namespace plinkastrovenor::game {
class GameServices;
class GameState;
}  // namespace plinkastrovenor::game

namespace plinkastrovenor::app {

class OptionsScreen;
class BestGamesScreen;

// Whether a held action is held, through the bindings: any key bound to it
// is down, as isDown tells of a keyboard key. The bindings are not owned
// and must outlive the poll.
input::PlayerCommands::HeldPoll boundKeyPoll(const input::KeyBindings& bindings, std::function<bool(int)> isDown);

class PlayerKeys {
 public:
  // Acts on the world's game state, controls, window and render settings
  // through the player's key bindings (the world's settings); its game
  // must have started. The world outlives the window's key handler. Menu
  // keys are left for the controls.
  explicit PlayerKeys(World& world);

  // Installs itself as the window's key, focus and minimise handler.
  void attach();

  // Every key press is offered to the taker first; a press it takes
  // (returns true for) does nothing else. Null for none.
  void offerPressesTo(std::function<bool()> taker) { pressTaker_ = std::move(taker); }

  // One key event: while the options screen waits for a key to bind, the
  // key goes there and nowhere else. M (mute), F11 or Alt+Enter
  // (fullscreen), P or Pause (pause) are handled here, and Escape in play
  // pauses or leaves a paused game (in the menu it closes the window, on
  // the options screen it goes back a page); a key bound to a player action
  // goes on to the step commands as that action, and the function keys to
  // the game's key callback. Only presses act.
  void onKey(GLFWwindow* gameWindow, int key, int scancode, int action, int mods);
  // A game in play pauses when the window loses the focus or is minimised,
  // and stays paused until the player goes on.
  void onFocus(bool focused);
  void onMinimise(bool minimised);

 private:
  const input::KeyBindings& bindings_;
  game::GameState& gameState_;
  game::GameServices& services_;
  input::PlayerCommands& commands_;
  GameWindow& window_;
  input::FunctionKeyTargets functionKeys_;
  OptionsScreen* options_;  // the world's, null for none
  BestGamesScreen* bestGames_;  // the world's, null for none
  std::function<bool()> pressTaker_;
};

}  // namespace plinkastrovenor::app
