// The frame's reading of the player's controls.
#include "app/PlayerInput.h"

#include <GLFW/glfw3.h>

#include "game/GameServices.h"
#include "game/GameState.h"
#include "game/Pause.h"
#include "input/PlayerCommands.h"

namespace plinkastrovenor::app {

void readPlayerInput(World& world) {
  input::PlayerCommands& commands = *world.playerCommands;
  commands.readFrame();
  game::GameState& state = *world.gameState;
  if (state.playback != game::Playback::kNone) {
    return;
  }
  const input::GamepadInput& pads = commands.gamepads();
  // Back on the options screen goes back a page, as Escape does.
  if (pads.quitPressed() && menuScreenOpen(world)) {
    commands.pressed(input::Action::kBack);
    return;
  }
  if (pads.quitPressed() && game::goBack(state, *world.services) == game::BackStep::kQuit && world.window.handle != nullptr) {
    glfwSetWindowShouldClose(world.window.handle, GLFW_TRUE);
  }
  // In the menu Start chooses an entry, through the commands.
  if (pads.pausePressed() && !state.inMenu) {
    game::togglePause(state, *world.services);
  }
}

}  // namespace plinkastrovenor::app
