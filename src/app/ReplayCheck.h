// Checking a kept game without a window: its steps run on their own (the
// rules, the flight, the collisions, the levels and the end of the game),
// with no GL context, no window and no sound, and the score it reaches is
// held against the score it recorded. Anyone can check a game handed to
// them, and fast: the world is never drawn.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "game/Replay.h"

namespace plinkastrovenor::app {

// The exit statuses of --verify-replay besides 0 (verified) and 1 (a file
// that is no replay, as --replay says).
constexpr int kReplayScoreDiffers = 3;
constexpr int kReplayUnfinished = 4;

struct ReplayCheck {
  enum class Outcome {
    kVerified,      // the game reaches its recorded score
    kScoreDiffers,  // it ends with another score
    kUnfinished,    // it strays past its own levels or its steps; the
                    // check stops there instead of playing on
  };
  Outcome outcome = Outcome::kUnfinished;
  double score = 0.0;
  double recordedScore = 0.0;
  uint64_t steps = 0;  // the simulation steps the check ran
};

// Plays the replay through without a window; the game's own lines are kept
// quiet. Needs Resources/ in the working directory (the ship's hull and the
// tongue's skeleton).
ReplayCheck checkReplay(game::Replay replay);

// Reads the replay file and checks it. A file that cannot be read as a
// replay gives its reason in `error` and kUnfinished.
ReplayCheck checkReplayFile(const std::string& path, std::string& error);

// --verify-replay: reads the file, enters the data directory (empty: stays
// in the working directory), checks the game, prints one line ("Replay
// verified: score X (recorded X)", or why not) and returns the exit status.
int verifyReplay(const std::string& path, const std::string& dataDirectory, std::ostream& out, std::ostream& err);

}  // namespace plinkastrovenor::app
