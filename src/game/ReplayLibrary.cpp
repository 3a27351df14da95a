// Writing replays safely (a whole file or none) and keeping the folder small.
#include "game/ReplayLibrary.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <system_error>
#include <vector>

namespace plinkastrovenor::game {

namespace fs = std::filesystem;

namespace {

// The day in a kept replay's name ("game-YYYYMMDD-..."), for replays of
// the format that did not hold it; 0 when the name has none.
CalendarDay dayFromName(const std::string& name) {
  const std::string prefix = "game-";
  if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + 8) {
    return 0;
  }
  const std::string digits = name.substr(prefix.size(), 8);
  if (digits.find_first_not_of("0123456789") != std::string::npos) {
    return 0;
  }
  return static_cast<CalendarDay>(std::stoul(digits));
}

// Every readable replay of the folder, oldest first (their names start
// with the time they were made). A replay that cannot be read costs a line
// on warnings, when given.
std::vector<KeptGame> keptGames(const std::string& folder, std::ostream* warnings) {
  std::vector<KeptGame> games;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (entry->path().extension() != kReplayFileEnding || !entry->is_regular_file(error)) {
      continue;
    }
    auto read = readReplayFile(entry->path().string());
    if (const auto* replay = std::get_if<Replay>(&read)) {
      const CalendarDay played =
          replay->playedOn != 0 ? replay->playedOn : dayFromName(entry->path().filename().string());
      games.push_back(
          {entry->path().string(), replay->finalScore, replay->levelSeeds.size(), played, replay->challengeDay});
    } else if (warnings != nullptr) {
      *warnings << "[Replay] Left out of the best games: " << std::get<std::string>(read) << std::endl;
    }
  }
  std::sort(games.begin(), games.end(), [](const KeptGame& a, const KeptGame& b) {
    return fs::path(a.path).filename() < fs::path(b.path).filename();
  });
  return games;
}

// The places of the games (oldest first), best score first; of equal
// scores the earlier game comes first.
std::vector<std::size_t> byScore(const std::vector<KeptGame>& games) {
  std::vector<std::size_t> order(games.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    order[k] = k;
  }
  std::stable_sort(order.begin(), order.end(),
                   [&games](std::size_t a, std::size_t b) { return games[a].score > games[b].score; });
  return order;
}

// The place of the best game of each daily challenge, latest day first.
std::vector<std::pair<CalendarDay, std::size_t>> bestOfEachChallenge(const std::vector<KeptGame>& games) {
  std::vector<std::pair<CalendarDay, std::size_t>> best;
  for (const std::size_t k : byScore(games)) {
    const CalendarDay day = games[k].challengeDay;
    if (day != 0 && std::none_of(best.begin(), best.end(), [day](const auto& b) { return b.first == day; })) {
      best.emplace_back(day, k);
    }
  }
  std::sort(best.begin(), best.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  return best;
}

// A name that sorts by time: the date and time to the millisecond.
std::string timeStampedName() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  std::ostringstream name;
  name << "game-" << std::put_time(&local, "%Y%m%d-%H%M%S") << '-' << std::setw(3) << std::setfill('0')
       << millis;
  return name.str();
}

}  // namespace

ReplayLibrary::ReplayLibrary(std::string folder) : folder_(std::move(folder)) {}

std::optional<std::string> ReplayLibrary::keep(const Replay& replay, std::ostream& warnings) {
  std::error_code error;
  fs::create_directories(folder_, error);
  // Games kept within the same millisecond are told apart by a number that
  // sorts with them.
  const std::string stem = (fs::path(folder_) / timeStampedName()).string();
  std::string path;
  for (int n = 1; n < 100 && (path.empty() || fs::exists(path, error)); ++n) {
    path = stem + (n < 10 ? "-0" : "-") + std::to_string(n) + kReplayFileEnding;
  }
  // Written beside its final name and renamed into place, so a full disk
  // never leaves half a replay behind.
  const std::string partial = path + ".part";
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    if (file) {
      writeReplay(replay, file);
      file.flush();
    }
    if (!file) {
      const std::string reason = std::strerror(errno);
      file.close();
      fs::remove(partial, error);
      warnings << "[Replay] Could not keep this game in " << folder_ << ": " << reason << std::endl;
      return std::nullopt;
    }
  }
  fs::rename(partial, path, error);
  if (error) {
    warnings << "[Replay] Could not keep this game in " << folder_ << ": " << error.message() << std::endl;
    fs::remove(partial, error);
    return std::nullopt;
  }
  prune(warnings);
  return path;
}

void ReplayLibrary::prune(std::ostream& warnings) const {
  const std::vector<KeptGame> games = keptGames(folder_, nullptr);
  std::vector<bool> stays(games.size(), false);
  const std::vector<std::size_t> order = byScore(games);
  for (std::size_t k = 0; k < std::min(kKeptBestGames, order.size()); ++k) {
    stays[order[k]] = true;
  }
  for (std::size_t k = games.size() > kKeptLastGames ? games.size() - kKeptLastGames : 0; k < games.size(); ++k) {
    stays[k] = true;
  }
  const auto challenges = bestOfEachChallenge(games);
  for (std::size_t k = 0; k < std::min(kKeptDailyChallenges, challenges.size()); ++k) {
    stays[challenges[k].second] = true;
  }
  for (std::size_t k = 0; k < games.size(); ++k) {
    std::error_code error;
    if (!stays[k] && !fs::remove(games[k].path, error) && error) {
      warnings << "[Replay] Could not remove the old replay " << games[k].path << ": " << error.message()
               << std::endl;
    }
  }
}

BestGames ReplayLibrary::bestGames(CalendarDay challengeDay, std::ostream& warnings) const {
  const std::vector<KeptGame> games = keptGames(folder_, &warnings);
  BestGames table;
  const std::vector<std::size_t> order = byScore(games);
  for (std::size_t k = 0; k < std::min(kBestGamesShown, order.size()); ++k) {
    table.rows.push_back(games[order[k]]);
  }
  for (const auto& [day, place] : bestOfEachChallenge(games)) {
    if (day == challengeDay) {
      table.dayBest = games[place];
    }
  }
  return table;
}

std::optional<std::string> ReplayLibrary::best() const {
  const std::vector<KeptGame> games = keptGames(folder_, nullptr);
  const std::vector<std::size_t> order = byScore(games);
  if (order.empty()) {
    return std::nullopt;
  }
  return games[order.front()].path;
}

}  // namespace plinkastrovenor::game
