// The menu's entries: the numbers its selection holds (printed as "Handling
// menu entry N", so they stay as they were when OPTIONS came in) and the
// order they stand in on the screen.
#pragma once

#include <array>
#include <cstdint>

namespace plinkastrovenor::game {

inline constexpr int32_t kStartGameEntry = 0;
inline constexpr int32_t kQuitEntry = 1;
inline constexpr int32_t kOptionsEntry = 2;
inline constexpr int32_t kDailyChallengeEntry = 3;
inline constexpr int32_t kBestGamesEntry = 4;

// Top to bottom: START GAME, DAILY CHALLENGE, BEST GAMES, OPTIONS, QUIT.
inline constexpr std::array<int32_t, 5> kMenuOrder = {kStartGameEntry, kDailyChallengeEntry, kBestGamesEntry,
                                                      kOptionsEntry, kQuitEntry};

// The entry `steps` places below the selected one (above for negative
// steps), round from the last to the first.
inline int32_t menuEntryAfter(int32_t selected, int steps) {
  const int count = static_cast<int>(kMenuOrder.size());
  int place = 0;
  for (int k = 0; k < count; ++k) {
    if (kMenuOrder[static_cast<size_t>(k)] == selected) {
      place = k;
    }
  }
  return kMenuOrder[static_cast<size_t>(((place + steps) % count + count) % count)];
}

}  // namespace plinkastrovenor::game
