// What the player can ask of the game, whatever key or button asks it. The
// bindings turn keys into actions; everything after them speaks of actions.
#pragma once

#include <cstddef>

namespace plinkastrovenor::input {

enum class Action {
  kSteerUp,
  kSteerDown,
  kSteerLeft,
  kSteerRight,
  kBoost,
  kFire,
  kTongue,
  kMenuUp,
  kMenuDown,
  kMenuLeft,   // the options: a value down
  kMenuRight,  // the options: a value up
  kMenuChoose,
  kBack,
  kPause,
  kMute,
  kFullscreen,
};
constexpr size_t kActionCount = static_cast<size_t>(Action::kFullscreen) + 1;

}  // namespace plinkastrovenor::input
