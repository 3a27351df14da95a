// The replays kept in a folder: every finished game is stored there, and
// only the last games and the best ones stay.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "game/Replay.h"

namespace plinkastrovenor::game {

// The folder where games are kept, in the player's directory (the working
// directory unless the game is installed).
constexpr const char* kReplayFolder = "replays";
constexpr std::size_t kKeptLastGames = 20;
constexpr std::size_t kKeptBestGames = 5;

class ReplayLibrary {
 public:
  explicit ReplayLibrary(std::string folder = kReplayFolder);

  // Stores the replay under a new name made from the time (creating the
  // folder when needed), then removes every replay that is neither among
  // the last kKeptLastGames nor among the kKeptBestGames best scores. A
  // failure costs one line on warnings and nothing else. Returns the path
  // written, or nothing.
  std::optional<std::string> keep(const Replay& replay, std::ostream& warnings);

  // The path of the replay with the best score, if any can be read.
  std::optional<std::string> best() const;

 private:
  void prune(std::ostream& warnings) const;

  std::string folder_;
};

}  // namespace plinkastrovenor::game
