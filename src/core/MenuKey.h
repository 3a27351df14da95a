// The keys the menu (and, for Space, the tongue) takes from a single press.
#pragma once

#include <cstdint>

namespace plinkastrovenor::core {

enum MenuKey : int32_t { kMenuKeyNone = 0, kMenuKeyUp = 1, kMenuKeyDown = 2, kMenuKeyEnter = 3, kMenuKeySpace = 4 };

}  // namespace plinkastrovenor::core
