// Every generated sound opens with the audio library, stays inside the
// sample range, starts and ends quietly, keeps most of its energy where
// small speakers can play it, and the loops join seamlessly.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Wav {
  int channels = 0, sampleRate = 0, bits = 0;
  std::vector<int16_t> samples;
};

// Reads a 16-bit PCM WAV, chunk by chunk.
Wav readWav(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Wav wav;
  auto u32 = [&](size_t at) { return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24); };
  auto u16 = [&](size_t at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) return wav;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = u32(at + 4);
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && u16(at + 8) == 1) {
      wav.channels = u16(at + 10);
      wav.sampleRate = static_cast<int>(u32(at + 12));
      wav.bits = u16(at + 22);
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      for (size_t i = at + 8; i + 1 < at + 8 + size && i + 1 < bytes.size(); i += 2)
        wav.samples.push_back(static_cast<int16_t>(u16(i)));
    }
    at += 8 + size + (size & 1);
  }
  return wav;
}

struct Sound {
  const char* file;
  bool loop;
  float minSeconds;
};

const Sound kSounds[] = {
    {"laser_rifle_test.wav", false, 0.1f},
    {"engine_ambient.wav", true, 1.0f},
    {"engine_boost.wav", true, 1.0f},
    {"pumpkin_splat.wav", false, 0.1f},
    {"asteroid_destroyed.wav", false, 0.3f},
    {"spaceship_hull_damage.wav", false, 0.2f},
    {"menu_music_xcom_tftd.wav", true, 20.0f},
    {"tongue/tongue_lick_1.wav", false, 0.1f},
    {"tongue/tongue_lick_2.wav", false, 0.1f},
    {"tongue/tongue_lick_3.wav", false, 0.1f},
    {"tongue/tongue_lick_4.wav", false, 0.1f},
    {"tongue/tongue_lick_5.wav", false, 0.1f},
    {"tongue/tongue_collect_pumpkin_1.wav", false, 0.2f},
    {"tongue/tongue_collect_pumpkin_2.wav", false, 0.2f},
};

std::string pathOf(const Sound& sound) { return std::string("Resources/sounds/") + sound.file; }

TEST(AssetSound, EveryFileOpensWithTheMixer) {
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
  for (const Sound& sound : kSounds) {
    Mix_Chunk* chunk = Mix_LoadWAV(pathOf(sound).c_str());
    EXPECT_NE(chunk, nullptr) << sound.file << ": " << Mix_GetError();
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  SDL_Quit();
}

TEST(AssetSound, SamplesStayInRangeAndEffectsStartAndEndSilently) {
  for (const Sound& sound : kSounds) {
    SCOPED_TRACE(sound.file);
    const Wav wav = readWav(pathOf(sound));
    ASSERT_EQ(wav.bits, 16);
    ASSERT_EQ(wav.channels, 1);
    ASSERT_GT(wav.sampleRate, 0);
    ASSERT_FALSE(wav.samples.empty());
    EXPECT_GE(static_cast<float>(wav.samples.size()) / static_cast<float>(wav.sampleRate), sound.minSeconds);
    int peak = 0;
    double energy = 0.0;
    for (int16_t s : wav.samples) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      energy += static_cast<double>(s) * s;
    }
    EXPECT_LT(peak, 32000) << "clipped or at the edge of clipping";
    // Balanced levels: every sound between -30 and -12 dB RMS.
    const double rmsDecibels = 20.0 * std::log10(std::sqrt(energy / static_cast<double>(wav.samples.size())) / 32768.0);
    EXPECT_GT(rmsDecibels, -30.0);
    EXPECT_LT(rmsDecibels, -12.0);
    if (!sound.loop) {
      EXPECT_LE(std::abs(static_cast<int>(wav.samples.front())), 64) << "click at the start";
      EXPECT_LE(std::abs(static_cast<int>(wav.samples.back())), 64) << "click at the end";
    }
  }
}

// In-place radix-2 FFT; the size must be a power of two.
void fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t length = 2; length <= n; length <<= 1) {
    const double angle = -2.0 * M_PI / static_cast<double>(length);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (size_t start = 0; start < n; start += length) {
      std::complex<double> w(1.0);
      for (size_t k = 0; k < length / 2; ++k, w *= step) {
        const std::complex<double> even = a[start + k];
        const std::complex<double> odd = a[start + k + length / 2] * w;
        a[start + k] = even + odd;
        a[start + k + length / 2] = even - odd;
      }
    }
  }
}

// Share of the sound's energy below each of the given frequencies, from its
// power spectrum (the whole sound, zero-padded).
std::vector<double> energyBelow(const Wav& wav, const std::vector<double>& frequencies) {
  size_t n = 1;
  while (n < wav.samples.size()) n <<= 1;
  std::vector<std::complex<double>> spectrum(n);
  for (size_t i = 0; i < wav.samples.size(); ++i) spectrum[i] = wav.samples[i];
  fft(spectrum);
  double total = 0.0;
  std::vector<double> below(frequencies.size(), 0.0);
  for (size_t k = 0; k <= n / 2; ++k) {
    const double power = std::norm(spectrum[k]) * (k == 0 || k == n / 2 ? 1.0 : 2.0);
    const double frequency = static_cast<double>(k) * wav.sampleRate / static_cast<double>(n);
    total += power;
    for (size_t f = 0; f < frequencies.size(); ++f) {
      if (frequency < frequencies[f]) below[f] += power;
    }
  }
  for (double& share : below) share /= total;
  return below;
}

// Share of the energy a one-pole high-pass at the frequency takes out: a
// gentler, stricter reading than the spectrum's, since it also counts part
// of what lies just above the frequency.
double energyRemovedByHighPass(const Wav& wav, double frequency) {
  const double rc = 1.0 / (2.0 * M_PI * frequency);
  const double a = rc / (rc + 1.0 / wav.sampleRate);
  double y = 0.0, previous = 0.0, kept = 0.0, total = 0.0;
  for (int16_t sample : wav.samples) {
    y = a * (y + sample - previous);
    previous = sample;
    kept += y * y;
    total += static_cast<double>(sample) * sample;
  }
  return total > 0.0 ? 1.0 - kept / total : 0.0;
}

TEST(AssetSound, SpectrumCheckIsCalibrated) {
  // Two equal tones, at 40 Hz and 1 kHz: half the energy below 60 Hz.
  Wav wav;
  wav.sampleRate = 44100;
  for (int i = 0; i < 44100; ++i) {
    const double t = i / 44100.0;
    wav.samples.push_back(static_cast<int16_t>(8000.0 * (std::sin(2 * M_PI * 40 * t) + std::sin(2 * M_PI * 1000 * t))));
  }
  const std::vector<double> below = energyBelow(wav, {60.0, 150.0, 2000.0});
  EXPECT_NEAR(below[0], 0.5, 0.01);
  EXPECT_NEAR(below[1], 0.5, 0.01);
  EXPECT_NEAR(below[2], 1.0, 0.01);
  // The filter takes out most of the 40 Hz tone and a little of the other.
  EXPECT_GT(energyRemovedByHighPass(wav, 60.0), 0.3);
  EXPECT_LT(energyRemovedByHighPass(wav, 60.0), 0.4);
}

// Laptop and monitor speakers play little below 150 Hz: a sound that keeps
// its weight down there is hardly heard on them.
TEST(AssetSound, EnergyStaysWhereSmallSpeakersPlay) {
  for (const Sound& sound : kSounds) {
    SCOPED_TRACE(sound.file);
    const Wav wav = readWav(pathOf(sound));
    ASSERT_FALSE(wav.samples.empty());
    const std::vector<double> below = energyBelow(wav, {60.0, 150.0});
    const double filtered[] = {energyRemovedByHighPass(wav, 60.0), energyRemovedByHighPass(wav, 150.0)};
    std::printf("%-38s below 60 Hz %4.1f%% (high-pass %4.1f%%), below 150 Hz %4.1f%% (%4.1f%%)\n", sound.file,
                100 * below[0], 100 * filtered[0], 100 * below[1], 100 * filtered[1]);
    EXPECT_LE(std::max(below[0], filtered[0]), 0.20) << "below 60 Hz";
    EXPECT_LE(std::max(below[1], filtered[1]), 0.60) << "below 150 Hz";
  }
}

double rmsDecibels(const Wav& wav) {
  double energy = 0.0;
  for (int16_t s : wav.samples) energy += static_cast<double>(s) * s;
  return 20.0 * std::log10(std::sqrt(energy / static_cast<double>(wav.samples.size())) / 32768.0);
}

// Where small speakers carry a sound: a share of its energy that must lie
// between two frequencies.
struct BandTarget {
  const char* file;
  double fromHz, toHz;
  double atLeast;
};

const BandTarget kBandTargets[] = {
    // Bright enough to carry: the lead's harmonics, the arpeggio and the hats.
    {"menu_music_xcom_tftd.wav", 2000.0, 22050.0, 0.03},
    // Heard as a turbine, not felt as a rumble.
    {"engine_ambient.wav", 300.0, 4000.0, 0.5},
};

TEST(AssetSound, EnergyLiesInTheBandThatCarriesIt) {
  for (const BandTarget& target : kBandTargets) {
    SCOPED_TRACE(target.file);
    const Wav wav = readWav(std::string("Resources/sounds/") + target.file);
    ASSERT_FALSE(wav.samples.empty());
    const std::vector<double> below = energyBelow(wav, {target.fromHz, target.toHz});
    const double share = (target.toHz >= wav.sampleRate / 2.0 ? 1.0 : below[1]) - below[0];
    std::printf("%-38s %5.0f to %5.0f Hz: %4.1f%% of the energy\n", target.file, target.fromHz, target.toHz, 100 * share);
    EXPECT_GE(share, target.atLeast);
  }
}

// The laser plays twice a second while fire is held: it sits below the
// other effects.
TEST(AssetSound, LaserSitsBelowTheOtherEffects) {
  const Wav wav = readWav("Resources/sounds/laser_rifle_test.wav");
  ASSERT_FALSE(wav.samples.empty());
  std::printf("laser_rifle_test.wav RMS %5.1f dBFS\n", rmsDecibels(wav));
  EXPECT_LE(rmsDecibels(wav), -21.0);
}

// The step from the last sample back to the first is no bigger than the
// steps inside the sound: almost every step inside is at least as large.
TEST(AssetSound, LoopsJoinWithoutAJump) {
  for (const Sound& sound : kSounds) {
    if (!sound.loop) continue;
    SCOPED_TRACE(sound.file);
    const Wav wav = readWav(pathOf(sound));
    ASSERT_GT(wav.samples.size(), 2u);
    std::vector<int> steps;
    for (size_t i = 1; i < wav.samples.size(); ++i) steps.push_back(std::abs(wav.samples[i] - wav.samples[i - 1]));
    std::sort(steps.begin(), steps.end());
    const int typicalLarge = steps[steps.size() * 99 / 100];
    const int seam = std::abs(wav.samples.front() - wav.samples.back());
    EXPECT_LE(seam, typicalLarge);
  }
}

}  // namespace
