// Lines of key names for the screen.
#include "app/ScreenKeys.h"

namespace plinkastrovenor::app {

std::string pauseKeysLine(const input::KeyBindings& keys, const input::LayoutKeyName& layout) {
  return input::shownKeys(keys, input::Action::kPause, 1, layout) + ": RESUME    " +
         input::shownKeys(keys, input::Action::kBack, 1, layout) + ": MENU";
}

}  // namespace plinkastrovenor::app
