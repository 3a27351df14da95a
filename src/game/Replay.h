// A recorded game: what decides it (the level seeds, the game's random
// seed, the controls' state at its start and the player's input in every
// simulation step) and how it ended. Stored as a small binary file whose
// step inputs are run-length coded, so an hour of play takes a few
// kilobytes.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "game/DailyChallenge.h"

namespace plinkastrovenor::game {

// Raised whenever the file's layout or the meaning of its fields changes.
// Format 2 added the day a game was played and its daily challenge; files
// of format 1 still read, with neither.
constexpr uint32_t kReplayFormatVersion = 2;
constexpr uint32_t kOldestReplayFormatVersion = 1;
// The file name ending of replays.
constexpr const char* kReplayFileEnding = ".plreplay";
// The most steps a replay may hold: a day of play at 60 steps a second.
// The reader refuses a file that claims more, so whatever plays or checks a
// replay it has read knows the most work it can be asked to do.
constexpr uint64_t kMostReplaySteps = 60ull * 60 * 60 * 24;

struct Replay {
  std::string gameVersion;
  CalendarDay playedOn = 0;      // the day (UTC) the game started; 0: not known
  CalendarDay challengeDay = 0;  // the daily challenge it played; 0: free play
  uint32_t randomSeed = 0;  // seeds the game's random numbers when it starts
  // What carries over into a game from before it: the boost level, the
  // laser's cooldown and the ship's sideways and vertical velocities.
  float startBoost = 0.0f;
  float startCooldown = 0.0f;
  double startHorizontalVelocity = 0.0;
  double startVerticalVelocity = 0.0;
  std::vector<uint32_t> levelSeeds;  // in the order the levels were made
  double finalScore = 0.0;
  std::vector<uint8_t> steps;  // the input of every step of play, in order
};

// Writes the replay in the file format.
void writeReplay(const Replay& replay, std::ostream& out);

// Reads a replay, or says in a few words why the bytes are not one: another
// format version, cut short, damaged. A replay may come from anyone, so its
// start values must be ones a game can have (boost 0 to 1, cooldown 0 to
// the laser's, velocities within the controls' top speed, a final score of
// 0 or more, all finite) and it holds at most kMostReplaySteps steps.
std::variant<Replay, std::string> readReplay(std::istream& in);

// Reads the replay file at path; the error names the file and the reason.
// Anything but a regular file (a named pipe, a directory, a device) is
// refused at once, without waiting for a writer or reading without end.
std::variant<Replay, std::string> readReplayFile(const std::string& path);

}  // namespace plinkastrovenor::game
