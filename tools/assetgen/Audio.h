// Sound synthesis building blocks and 16-bit PCM WAV output.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kSampleRate = 44100;
using Signal = std::vector<float>;

int samplesFor(float seconds);
float noteFrequency(int midiNote);

// Two-pole state-variable filter; cutoff and resonance may change per sample.
class StateVariableFilter {
 public:
  struct Outputs {
    float low, band, high;
  };
  Outputs process(float input, float cutoffHz, float damping);

 private:
  float low_ = 0.0f, band_ = 0.0f;
};

// One-pole low-pass.
class OnePole {
 public:
  float process(float input, float cutoffHz);

 private:
  float state_ = 0.0f;
};

// Takes out what laptop and monitor speakers cannot play: a two-pole
// high-pass (12 dB per octave) at the cutoff. A loop is filtered round and
// round, so it still joins without a seam.
void highPass(Signal& signal, float cutoffHz, bool looped = false);
// Ramps the first and last samples to silence so playback starts and ends
// without a click.
void fadeEdges(Signal& signal, float fadeInSeconds, float fadeOutSeconds);
// Scales to the given RMS level (dB below full scale), then lowers the whole
// sound if its peak would pass the ceiling.
void normalise(Signal& signal, float rmsDecibels, float peakCeiling = 0.89f);
// Mixes b into a starting at the given sample (a grows as needed).
void mixInto(Signal& a, const Signal& b, size_t at, float gain = 1.0f);

// 16-bit mono PCM.
void writeWav(const std::string& path, const Signal& signal);

void generateSounds(const std::string& resources);
Signal menuMusic();

}  // namespace assetgen
