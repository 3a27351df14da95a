#include "SilentGameState.h"

#include <cstdlib>

#include "CaptureStdout.h"

namespace plinktest {

std::unique_ptr<plinkastrovenor::game::GameState> silentGameState() {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  CaptureStream out;
  return std::make_unique<plinkastrovenor::game::GameState>();
}

}  // namespace plinktest
