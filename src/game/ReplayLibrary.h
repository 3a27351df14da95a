// The replays kept in a folder: every finished game is stored there, and
// only the last games, the best ones and the best of each recent daily
// challenge stay. The table of best games is read from them.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/DailyChallenge.h"
#include "game/Replay.h"

namespace plinkastrovenor::game {

// The folder where games are kept, in the player's directory (the working
// directory unless the game is installed).
constexpr const char* kReplayFolder = "replays";
constexpr std::size_t kKeptLastGames = 20;
constexpr std::size_t kKeptBestGames = 10;
// The best game of each of this many daily challenges, the latest ones.
constexpr std::size_t kKeptDailyChallenges = 30;
// The rows of the table of best games.
constexpr std::size_t kBestGamesShown = 10;

// One kept game as the table shows it.
struct KeptGame {
  std::string path;
  double score = 0.0;
  std::size_t levelReached = 0;
  CalendarDay playedOn = 0;      // 0 when not known
  CalendarDay challengeDay = 0;  // 0 for free play
};

// The table of best games: the best kept games, best first (of two equal
// scores the earlier game first), and the best game of one day's challenge.
struct BestGames {
  std::vector<KeptGame> rows;
  std::optional<KeptGame> dayBest;
};

class ReplayLibrary {
 public:
  explicit ReplayLibrary(std::string folder = kReplayFolder);

  // Stores the replay under a new name made from the time (creating the
  // folder when needed), then removes every replay that is neither among
  // the last kKeptLastGames, nor among the kKeptBestGames best scores, nor
  // the best of one of the last kKeptDailyChallenges daily challenges. A
  // failure costs one line on warnings and nothing else. Returns the path
  // written, or nothing.
  std::optional<std::string> keep(const Replay& replay, std::ostream& warnings);

  // The table of best games with the best game of the challenge of the
  // given day. A file that cannot be read is left out with one line on
  // warnings.
  BestGames bestGames(CalendarDay challengeDay, std::ostream& warnings) const;

  // The path of the replay with the best score (the table's first row), if
  // any can be read.
  std::optional<std::string> best() const;

  const std::string& folder() const { return folder_; }

 private:
  void prune(std::ostream& warnings) const;

  std::string folder_;
};

}  // namespace plinkastrovenor::game
