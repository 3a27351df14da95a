// Plays a sound a little higher or lower: interleaved 16-bit samples
// resampled by a pitch factor, which also shortens or stretches them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plinkastrovenor::audio {

// The samples of `frames` frames of `channels` interleaved channels, read
// `pitch` times as fast (1.06 about a semitone up) with linear
// interpolation: about frames / pitch frames come back. A pitch of 0 or
// less gives the samples unchanged.
std::vector<int16_t> pitchShifted(const int16_t* samples, size_t frames, int channels, float pitch);

}  // namespace plinkastrovenor::audio
