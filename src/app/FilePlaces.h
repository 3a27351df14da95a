// Where the game reads its shaders and resources and where it keeps the
// player's files. A developer's build reads and writes its working
// directory (the run directory). An installed build knows its data
// directory from the build (PLINK_DATA_DIR) and keeps highscore.txt and
// replays/ in the player's XDG data directory, so the player needs no write
// access to the install and finds nothing of the game's in the home but
// that directory.
#pragma once

#include <iosfwd>
#include <string>

namespace plinkastrovenor::app {

// Names a directory holding Shader/ and Resources/, over the one the build
// fixed: for running an installed build from elsewhere.
inline constexpr const char* kDataDirectoryVariable = "PLINKASTROVENOR_DATA_DIR";

// The data directory the build fixed (the CMake setting PLINK_DATA_DIR);
// empty in a developer's build.
std::string builtInDataDirectory();

struct FilePlaces {
  // Holds Shader/ and Resources/; empty: the working directory.
  std::string data;
  // Holds highscore.txt and replays/; empty: the working directory.
  std::string player;
};

// The data directory: the variable's value when set and not empty, else
// builtInData (empty in a developer's build: the working directory). With
// a data directory of its own the game keeps the player's files in
// ${XDG_DATA_HOME:-$HOME/.local/share}/plinkastrovenor (a relative
// XDG_DATA_HOME is ignored, as the XDG rules say); without any home it
// falls back to the working directory.
FilePlaces chooseFilePlaces(const char* (*lookup)(const char*), const std::string& builtInData);

// Makes the places ready before anything is read: creates the player's
// directory, removes the links to Shader/ and Resources/ that the earlier
// launcher made there (a real directory of the player's own stays), and
// makes the data directory the working directory, so the game's relative
// paths find its files. Problems with the player's directory cost one line
// on errors; a data directory that cannot be entered ends the run.
void settleIn(const FilePlaces& places, std::ostream& errors);

// The highscore file and the replay folder in the player's directory.
std::string highscorePath(const FilePlaces& places);
std::string replayFolder(const FilePlaces& places);

}  // namespace plinkastrovenor::app
