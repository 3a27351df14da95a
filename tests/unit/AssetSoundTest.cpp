// Every generated sound opens with the audio library, stays inside the
// sample range, starts and ends quietly, and the loops join seamlessly.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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
