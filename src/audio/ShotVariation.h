// The small change of pitch from one laser shot to the next, so that held
// fire does not hammer the same sound twice a second.
#pragma once

#include <cstddef>
#include <random>

namespace plinkastrovenor::audio {

class ShotVariation {
 public:
  // The pitches a shot may play at, around the recorded one.
  static constexpr float kPitches[] = {0.94f, 0.97f, 1.0f, 1.03f, 1.06f};
  static constexpr size_t kPitchCount = sizeof(kPitches) / sizeof(kPitches[0]);

  // The next shot's pitch: any of kPitches but the last one played. The
  // choice comes from a generator of its own: the game's random numbers
  // set the game's course and replays depend on them, so sound never draws
  // from them.
  float nextPitch();

 private:
  std::minstd_rand generator_{1u};
  size_t last_ = kPitchCount / 2;
};

}  // namespace plinkastrovenor::audio
