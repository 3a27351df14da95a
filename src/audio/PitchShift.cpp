// Linear-interpolation resampling; good enough for a few percent of pitch
// on short effects, where nobody hears the slight loss of top end.
#include "audio/PitchShift.h"

#include <cmath>

namespace plinkastrovenor::audio {

std::vector<int16_t> pitchShifted(const int16_t* samples, size_t frames, int channels, float pitch) {
  const size_t width = static_cast<size_t>(channels > 0 ? channels : 1);
  if (pitch <= 0.0f || frames == 0) {
    return std::vector<int16_t>(samples, samples + frames * width);
  }
  // The last output frame still reads inside the input.
  const size_t outFrames = static_cast<size_t>(std::floor(static_cast<double>(frames - 1) / pitch)) + 1;
  std::vector<int16_t> out(outFrames * width);
  for (size_t frame = 0; frame < outFrames; ++frame) {
    const double position = static_cast<double>(frame) * pitch;
    const size_t before = static_cast<size_t>(position);
    const size_t after = before + 1 < frames ? before + 1 : before;
    const double weight = position - static_cast<double>(before);
    for (size_t channel = 0; channel < width; ++channel) {
      const double a = samples[before * width + channel];
      const double b = samples[after * width + channel];
      out[frame * width + channel] = static_cast<int16_t>(std::lround(a + (b - a) * weight));
    }
  }
  return out;
}

}  // namespace plinkastrovenor::audio
