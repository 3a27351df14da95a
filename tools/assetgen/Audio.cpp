// Synthesis helpers and WAV output.
#include "Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Output.h"

namespace assetgen {

namespace {
// Supplies the steps from raw samples to a WAV file: filters that run sample by sample, helpers
// that change a whole signal in place, and a writer that packs it into 16-bit PCM. The filter
// objects remember earlier samples, so one object serves one stream, fed in order. Coefficients
// are worked out anew on every call, which lets the cutoff move during a sound.
constexpr float kPi = 3.14159265f;
}

int samplesFor(float seconds) { return static_cast<int>(std::lround(seconds * static_cast<float>(kSampleRate))); }

// Twelve notes make an octave: 69 gives 440 Hz, 81 gives 880 Hz.
float noteFrequency(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

StateVariableFilter::Outputs StateVariableFilter::process(float input, float cutoffHz, float damping) {
  // Chamberlin form; the frequency coefficient is clamped to stay stable.
  const float f = std::min(1.2f, 2.0f * std::sin(kPi * std::min(cutoffHz, 0.2f * kSampleRate) / static_cast<float>(kSampleRate)));
  // The order matters: low uses the previous band, high uses the new low, and band uses the new
  // high.
  low_ += f * band_;
  const float high = input - low_ - damping * band_;
  band_ += f * high;
  return {low_, band_, high};
}

void highPass(Signal& signal, float cutoffHz, bool looped) {
  // Damping of a Butterworth response: flat above the cutoff, no peak.
  constexpr float kButterworth = 1.4142136f;
  StateVariableFilter filter;
  if (looped) {
    // A first lap settles the filter on the loop's own end.
    for (const float s : signal) filter.process(s, cutoffHz, kButterworth);
  }
  for (float& s : signal) s = filter.process(s, cutoffHz, kButterworth).high;
}

float OnePole::process(float input, float cutoffHz) {
  // For cutoffs from zero up, a stays between 0 and 1, so the state approaches the input without
  // overshooting. At 1000 Hz a is about 0.13.
  const float a = 1.0f - std::exp(-2.0f * kPi * cutoffHz / static_cast<float>(kSampleRate));
  state_ += a * (input - state_);
  return state_;
}

void fadeEdges(Signal& signal, float fadeInSeconds, float fadeOutSeconds) {
  // Capped at the signal's length so that a short sound is not overrun. A zero-length fade skips
  // its loop and the division in it.
  const size_t in = std::min(signal.size(), static_cast<size_t>(samplesFor(fadeInSeconds)));
  const size_t out = std::min(signal.size(), static_cast<size_t>(samplesFor(fadeOutSeconds)));
  for (size_t i = 0; i < in; ++i) signal[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i) signal[signal.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void normalise(Signal& signal, float rmsDecibels, float peakCeiling) {
  double sum = 0.0;
  float peak = 0.0f;
  for (float s : signal) {
    sum += static_cast<double>(s) * s;
    peak = std::max(peak, std::fabs(s));
  }
  // Silence has no level to scale and would divide by zero below, so it stays as it is.
  if (signal.empty() || peak <= 0.0f) return;
  const float rms = static_cast<float>(std::sqrt(sum / static_cast<double>(signal.size())));
  // A target of -20 dB is an RMS of 0.1, so a measured 0.05 asks for gain 2. With a peak of 0.5
  // the ceiling of 0.89 allows 1.78, and the smaller gain wins.
  float gain = std::pow(10.0f, rmsDecibels / 20.0f) / rms;
  gain = std::min(gain, peakCeiling / peak);
  for (float& s : signal) s *= gain;
}

void mixInto(Signal& a, const Signal& b, size_t at, float gain) {
  if (a.size() < at + b.size()) a.resize(at + b.size(), 0.0f);
  for (size_t i = 0; i < b.size(); ++i) a[at + i] += gain * b[i];
}

void writeWav(const std::string& path, const Signal& signal) {
  std::vector<uint8_t> bytes;
  // Bytes go out lowest first, as WAV requires, whatever the byte order of the host.
  auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i))); };
  auto put16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i))); };
  auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(t[i])); };
  const auto dataBytes = static_cast<uint32_t>(signal.size() * 2);
  tag("RIFF");
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36.
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(kSampleRate);
  put32(kSampleRate * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(dataBytes);
  for (float s : signal) {
    // The clamp keeps loud samples from wrapping round in 16 bits; full scale maps to 32767 and
    // -32767.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    put16(static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  writeBinaryFile(path, bytes);
}

}  // namespace assetgen
