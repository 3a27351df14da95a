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

struct KeptReplay {
  fs::path path;
  double score;
};

// Every readable replay of the folder, oldest first (their names start
// with the time they were made).
std::vector<KeptReplay> keptReplays(const std::string& folder) {
  std::vector<KeptReplay> replays;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (entry->path().extension() != kReplayFileEnding || !entry->is_regular_file(error)) {
      continue;
    }
    auto read = readReplayFile(entry->path().string());
    if (const auto* replay = std::get_if<Replay>(&read)) {
      replays.push_back({entry->path(), replay->finalScore});
    }
  }
  std::sort(replays.begin(), replays.end(),
            [](const KeptReplay& a, const KeptReplay& b) { return a.path.filename() < b.path.filename(); });
  return replays;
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
  const std::vector<KeptReplay> replays = keptReplays(folder_);
  std::vector<std::size_t> byScore(replays.size());
  for (std::size_t k = 0; k < byScore.size(); ++k) {
    byScore[k] = k;
  }
  std::stable_sort(byScore.begin(), byScore.end(),
                   [&replays](std::size_t a, std::size_t b) { return replays[a].score > replays[b].score; });
  std::vector<bool> stays(replays.size(), false);
  for (std::size_t k = 0; k < std::min(kKeptBestGames, byScore.size()); ++k) {
    stays[byScore[k]] = true;
  }
  for (std::size_t k = replays.size() > kKeptLastGames ? replays.size() - kKeptLastGames : 0; k < replays.size();
       ++k) {
    stays[k] = true;
  }
  for (std::size_t k = 0; k < replays.size(); ++k) {
    std::error_code error;
    if (!stays[k] && !fs::remove(replays[k].path, error) && error) {
      warnings << "[Replay] Could not remove the old replay " << replays[k].path.string() << ": "
               << error.message() << std::endl;
    }
  }
}

std::optional<std::string> ReplayLibrary::best() const {
  const std::vector<KeptReplay> replays = keptReplays(folder_);
  const auto best = std::max_element(replays.begin(), replays.end(), [](const KeptReplay& a, const KeptReplay& b) {
    return a.score < b.score;
  });
  if (best == replays.end()) {
    return std::nullopt;
  }
  return best->path.string();
}

}  // namespace plinkastrovenor::game
