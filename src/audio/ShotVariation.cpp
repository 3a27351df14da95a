// Picks each shot's pitch from the board's own generator.
#include "audio/ShotVariation.h"

namespace plinkastrovenor::audio {

float ShotVariation::nextPitch() {
  // A step of 1 to kPitchCount - 1 around the ring never lands on the last.
  const size_t step = 1 + static_cast<size_t>(generator_() % (kPitchCount - 1));
  last_ = (last_ + step) % kPitchCount;
  return kPitches[last_];
}

}  // namespace plinkastrovenor::audio
