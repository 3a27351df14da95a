// The data directory and the player's directory, chosen and made ready.
#include "app/FilePlaces.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "core/ConsolePause.h"
#include "game/GameState.h"
#include "game/ReplayLibrary.h"

namespace plinkastrovenor::app {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPlayerFolder = "plinkastrovenor";

std::string inPlayerDirectory(const FilePlaces& places, const char* name) {
  return places.player.empty() ? std::string(name) : (fs::path(places.player) / name).string();
}

}  // namespace

std::string builtInDataDirectory() { return PLINK_DATA_DIR; }

FilePlaces chooseFilePlaces(const char* (*lookup)(const char*), const std::string& builtInData) {
  FilePlaces places;
  const char* data = lookup(kDataDirectoryVariable);
  places.data = data && data[0] != '\0' ? std::string(data) : builtInData;
  if (places.data.empty()) {
    return places;
  }
  // Relative directories in these variables are to be ignored.
  const char* dataHome = lookup("XDG_DATA_HOME");
  const char* home = lookup("HOME");
  if (dataHome && dataHome[0] == '/') {
    places.player = (fs::path(dataHome) / kPlayerFolder).string();
  } else if (home && home[0] == '/') {
    places.player = (fs::path(home) / ".local/share" / kPlayerFolder).string();
  } else {
    // The working directory is left for the data directory, so it is
    // named while it is still the one the game started in.
    std::error_code error;
    places.player = fs::current_path(error).string();
  }
  return places;
}

void settleIn(const FilePlaces& places, std::ostream& errors) {
  std::error_code error;
  if (!places.player.empty()) {
    fs::create_directories(places.player, error);
    if (error) {
      errors << "Could not create " << places.player << " for the highscore and the replays: " << error.message()
             << std::endl;
    }
    // Earlier launchers ran the game from this directory, through links to
    // the installed Shader/ and Resources/; they would dangle once the game
    // is removed. A data directory of the player's own here is no link.
    const bool isDataDirectory = !places.data.empty() && fs::equivalent(places.player, places.data, error);
    for (const char* part : {"Shader", "Resources"}) {
      const fs::path link = fs::path(places.player) / part;
      if (isDataDirectory || !fs::is_symlink(fs::symlink_status(link, error))) {
        continue;
      }
      if (!fs::remove(link, error) && error) {
        errors << "Could not remove the old link " << link.string() << ": " << error.message() << std::endl;
      }
    }
  }
  if (!places.data.empty()) {
    fs::current_path(places.data, error);
    if (error) {
      core::fatalExit(errors, "Could not enter the game's data directory " + places.data + ": " + error.message());
    }
  }
}

std::string highscorePath(const FilePlaces& places) {
  return inPlayerDirectory(places, game::kHighscoreFileName);
}

std::string replayFolder(const FilePlaces& places) { return inPlayerDirectory(places, game::kReplayFolder); }

}  // namespace plinkastrovenor::app
