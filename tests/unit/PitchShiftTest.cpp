// The laser's shot-to-shot pitch: resampling and the choice of pitch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "audio/PitchShift.h"
#include "audio/ShotVariation.h"

using plinkastrovenor::audio::pitchShifted;
using plinkastrovenor::audio::ShotVariation;

namespace {

constexpr double kRate = 44100.0;
constexpr double kTwoPi = 6.283185307179586;

// A second of a 441 Hz sine on the left, silence on the right.
std::vector<int16_t> leftSine(size_t frames) {
  std::vector<int16_t> samples(frames * 2, 0);
  for (size_t i = 0; i < frames; ++i) {
    samples[i * 2] = static_cast<int16_t>(std::lround(20000.0 * std::sin(kTwoPi * 441.0 * i / kRate)));
  }
  return samples;
}

// Upward zero crossings of one channel, per second of the rate.
double frequencyOf(const std::vector<int16_t>& samples, size_t channel) {
  const size_t frames = samples.size() / 2;
  int crossings = 0;
  for (size_t i = 1; i < frames; ++i) {
    if (samples[(i - 1) * 2 + channel] < 0 && samples[i * 2 + channel] >= 0) ++crossings;
  }
  return crossings * kRate / static_cast<double>(frames);
}

}  // namespace

TEST(PitchShift, RaisesOrLowersThePitchAndShortensOrStretchesTheSound) {
  const size_t frames = 44100;
  const std::vector<int16_t> sine = leftSine(frames);
  for (float pitch : {0.94f, 0.97f, 1.0f, 1.03f, 1.06f, 2.0f}) {
    SCOPED_TRACE(pitch);
    const std::vector<int16_t> out = pitchShifted(sine.data(), frames, 2, pitch);
    ASSERT_EQ(out.size() % 2, 0u);
    EXPECT_NEAR(static_cast<double>(out.size() / 2), frames / pitch, 1.0);
    EXPECT_NEAR(frequencyOf(out, 0), 441.0 * pitch, 441.0 * pitch * 0.01);
    EXPECT_EQ(frequencyOf(out, 1), 0.0);  // the channels stay apart
    EXPECT_EQ(out.front(), sine.front());
  }
}

TEST(PitchShift, EdgeCasesKeepTheSamples) {
  const std::vector<int16_t> samples = {1, -1, 300, -300};
  const struct {
    const char* name;
    size_t frames;
    float pitch;
    std::vector<int16_t> expected;
  } cases[] = {
      {"no frames", 0, 1.06f, {}},
      {"one frame", 1, 1.06f, {1, -1}},
      {"zero pitch", 2, 0.0f, samples},
      {"negative pitch", 2, -1.0f, samples},
      {"half speed", 2, 0.5f, {1, -1, 151, -151, 300, -300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pitchShifted(samples.data(), c.frames, 2, c.pitch), c.expected);
  }
}

// Held fire: every shot differs from the one before, several pitches are
// heard, and none strays far from the recorded sound.
TEST(ShotVariation, HeldFireNeverRepeatsAShotAndStaysCloseToTheRecording) {
  ShotVariation variation;
  std::set<float> heard;
  float last = 0.0f;
  for (int shot = 0; shot < 40; ++shot) {
    const float pitch = variation.nextPitch();
    EXPECT_NE(pitch, last) << "shot " << shot;
    EXPECT_GE(pitch, 0.94f);
    EXPECT_LE(pitch, 1.06f);
    heard.insert(pitch);
    last = pitch;
  }
  EXPECT_EQ(heard.size(), ShotVariation::kPitchCount);
}
