/*
 * Builds a default game state and world services that the caller owns; the audio driver variable
 * and the output capture must both be in place before the services are constructed.
 */
#include "SilentGameState.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "CaptureStdout.h"

namespace plinktest {

std::unique_ptr<plinkastrovenor::game::GameState> silentGameState() {
  return std::make_unique<plinkastrovenor::game::GameState>();
}

std::unique_ptr<plinkastrovenor::app::WorldServices> silentServices() {
  // The variable stays set for the rest of the process.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  CaptureStream out;
  return std::make_unique<plinkastrovenor::app::WorldServices>(std::optional<std::string>{},
                                                               plinkastrovenor::audio::VolumeLevels{});
}

}  // namespace plinktest
