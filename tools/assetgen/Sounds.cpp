// The game's sound effects, engine loops and the menu music, synthesised.
// Levels are set by loudness class: effects around -17 dB RMS, the lick and
// collect sounds a little lower, the laser (heard twice a second while fire
// is held) lower still, the engine bed well below everything.
// Laptop and monitor speakers play little below 150 Hz, so the weight of
// the low sounds sits in their harmonics and in the low mids, and each is
// high-passed where its fundamental would only be felt on a big system.
#include <algorithm>
#include <cmath>

#include "Audio.h"
#include "Noise.h"
#include "Output.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 2.0f * kPi;

float seconds(int i) { return static_cast<float>(i) / static_cast<float>(kSampleRate); }

// One shot of the laser: a falling zap over a short hiss.
Signal laser() {
  Signal out(static_cast<size_t>(samplesFor(0.34f)));
  float phase = 0.0f, phase2 = 0.0f;
  Random random(1u);
  StateVariableFilter filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = seconds(static_cast<int>(i));
    const float frequency = 220.0f + 1700.0f * std::exp(-t * 16.0f);
    phase += kTwoPi * frequency / kSampleRate;
    phase2 += kTwoPi * frequency * 1.503f / kSampleRate;
    const float tone = std::sin(phase + 1.8f * std::sin(phase2)) + 0.35f * (std::sin(phase) > 0.0f ? 1.0f : -1.0f);
    const float hiss = filter.process(random.uniform(-1.0f, 1.0f), 4000.0f, 0.7f).band * std::exp(-t * 30.0f);
    out[i] = (tone * 0.8f + hiss) * std::exp(-t * 7.0f);
  }
  fadeEdges(out, 0.002f, 0.03f);
  normalise(out, -22.0f);
  return out;
}

// Noise filtered in a ring: the filter runs twice over the buffer and the
// second pass is kept, so the result repeats without a seam.
Signal loopedNoise(size_t length, uint32_t seed, float cutoff, float damping, bool band) {
  Random random(seed);
  Signal white(length);
  for (float& s : white) s = random.uniform(-1.0f, 1.0f);
  StateVariableFilter filter;
  Signal out(length);
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < length; ++i) {
      const auto o = filter.process(white[i], cutoff, damping);
      out[i] = band ? o.band : o.low;
    }
  return out;
}

Signal engineAmbient() {
  // Four seconds; every component completes whole cycles in that time.
  // Small speakers play the low mids and up, so the engine is heard as a
  // turbine: a 110 Hz drone rich in harmonics up to about 1.5 kHz over a
  // band of airy noise around 900 Hz; the low rumble is only a bed.
  const size_t length = static_cast<size_t>(samplesFor(4.0f));
  Signal rumble = loopedNoise(length, 2u, 300.0f, 0.9f, true);
  Signal air = loopedNoise(length, 8u, 900.0f, 0.7f, true);
  Signal out(length);
  for (size_t i = 0; i < length; ++i) {
    const float t = seconds(static_cast<int>(i));
    const float throb = 0.75f + 0.25f * std::sin(kTwoPi * 0.5f * t);
    float hum = 0.0f;
    // Harmonics of 110 Hz; the ear fills in the fundamental that small
    // speakers leave out.
    const float harmonics[12] = {0.25f, 0.55f, 0.7f, 0.65f, 0.55f, 0.45f, 0.38f, 0.3f, 0.24f, 0.18f, 0.14f, 0.1f};
    for (int h = 0; h < 12; ++h)
      hum += harmonics[h] * std::sin(kTwoPi * 110.0f * static_cast<float>(h + 1) * t + static_cast<float>(h));
    out[i] = 0.5f * hum * throb + 1.2f * rumble[i] + 1.6f * air[i] * (0.85f + 0.15f * throb);
  }
  highPass(out, 120.0f, true);
  normalise(out, -25.0f);
  return out;
}

Signal engineBoost() {
  const size_t length = static_cast<size_t>(samplesFor(2.0f));
  Signal roar = loopedNoise(length, 3u, 700.0f, 0.5f, true);
  Signal hiss = loopedNoise(length, 4u, 3000.0f, 1.2f, true);
  Signal out(length);
  for (size_t i = 0; i < length; ++i) {
    const float t = seconds(static_cast<int>(i));
    const float whine = std::sin(kTwoPi * 440.0f * t + 2.0f * std::sin(kTwoPi * 3.0f * t)) +
                        0.4f * std::sin(kTwoPi * 880.0f * t + 4.0f * std::sin(kTwoPi * 3.0f * t));
    const float pulse = 0.8f + 0.2f * std::sin(kTwoPi * 6.0f * t);
    out[i] = (2.0f * roar[i] + 0.6f * hiss[i]) * pulse + 0.12f * whine;
  }
  normalise(out, -21.0f);
  return out;
}

Signal pumpkinSplat() {
  Signal out(static_cast<size_t>(samplesFor(0.5f)));
  Random random(5u);
  StateVariableFilter body, wet;
  float phase = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = seconds(static_cast<int>(i));
    phase += kTwoPi * (95.0f + 110.0f * std::exp(-t * 25.0f)) / kSampleRate;
    const float thump = (std::sin(phase) + 0.5f * std::sin(2.0f * phase)) * std::exp(-t * 14.0f);
    const float squish = body.process(random.uniform(-1.0f, 1.0f), 900.0f * std::exp(-t * 4.0f) + 200.0f, 0.4f).low *
                         std::exp(-t * 9.0f);
    // Sparse droplets: single clicks rung through a resonant band-pass.
    const float drop = random.uniform() > 0.9985f - 0.002f * std::exp(-t * 6.0f) ? random.uniform(-1.0f, 1.0f) * 6.0f : 0.0f;
    const float droplets = wet.process(drop, 1400.0f + 600.0f * std::sin(t * 40.0f), 0.08f).band * std::exp(-t * 5.0f);
    out[i] = 1.2f * thump + 1.4f * squish + 0.5f * droplets;
  }
  highPass(out, 110.0f);
  fadeEdges(out, 0.002f, 0.05f);
  normalise(out, -17.0f);
  return out;
}

Signal asteroidDestroyed() {
  Signal out(static_cast<size_t>(samplesFor(1.4f)));
  Random random(6u);
  StateVariableFilter blast, crackle;
  float phase = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = seconds(static_cast<int>(i));
    const float cutoff = 200.0f + 3200.0f * std::exp(-t * 5.0f);
    const float noise = blast.process(random.uniform(-1.0f, 1.0f), cutoff, 0.6f).low * std::exp(-t * 3.0f);
    // The blast's weight: a short body falling through the low mids, with
    // its harmonics, rather than a sub-bass rumble.
    phase += kTwoPi * (85.0f + 140.0f * std::exp(-t * 9.0f)) / kSampleRate;
    const float boom = (std::sin(phase) + 0.6f * std::sin(2.0f * phase) + 0.35f * std::sin(3.0f * phase)) *
                       std::exp(-t * 6.0f);
    const float grit = random.uniform() > 0.995f ? random.uniform(-1.0f, 1.0f) * 4.0f : 0.0f;
    const float debris = crackle.process(grit, 2500.0f, 0.3f).band * std::exp(-t * 2.5f);
    out[i] = 1.6f * noise + 1.1f * boom + 0.3f * debris;
  }
  highPass(out, 110.0f);
  fadeEdges(out, 0.003f, 0.1f);
  normalise(out, -15.0f);
  return out;
}

Signal hullDamage() {
  Signal out(static_cast<size_t>(samplesFor(0.9f)));
  Random random(7u);
  StateVariableFilter crunch;
  const float ratios[5] = {1.0f, 2.76f, 5.40f, 8.93f, 13.34f};
  const float decays[5] = {5.0f, 7.0f, 10.0f, 14.0f, 20.0f};
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = seconds(static_cast<int>(i));
    float clang = 0.0f;
    for (int k = 0; k < 5; ++k) clang += std::sin(kTwoPi * 170.0f * ratios[k] * t) * std::exp(-t * decays[k]) / static_cast<float>(k + 1);
    const float grind = crunch.process(random.uniform(-1.0f, 1.0f), 1800.0f, 0.5f).band * std::exp(-t * 18.0f);
    const float thud = std::sin(kTwoPi * 120.0f * t) * std::exp(-t * 12.0f);
    out[i] = 0.9f * clang + 2.0f * grind + 0.8f * thud;
  }
  highPass(out, 100.0f);
  fadeEdges(out, 0.002f, 0.08f);
  normalise(out, -16.0f);
  return out;
}

// A wet slurp: noise through a resonant band-pass whose centre sweeps like a
// mouth opening, over a short gliding tone.
Signal lick(float length, float sweepFrom, float sweepTo, float glideFrom, float glideTo, uint32_t seed) {
  Signal out(static_cast<size_t>(samplesFor(length)));
  Random random(seed);
  StateVariableFilter mouth, second;
  float phase = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = seconds(static_cast<int>(i)) / length;
    const float envelope = std::sin(kPi * std::min(1.0f, t * 1.15f)) * (1.0f - 0.3f * t);
    const float centre = sweepFrom * std::pow(sweepTo / sweepFrom, t);
    const float noise = random.uniform(-1.0f, 1.0f);
    const float voiced = mouth.process(noise, centre, 0.18f).band + 0.5f * second.process(noise, centre * 2.3f, 0.25f).band;
    phase += kTwoPi * (glideFrom + (glideTo - glideFrom) * t) / kSampleRate;
    const float flap = std::sin(phase + 0.8f * std::sin(phase * 0.5f));
    out[i] = envelope * (voiced + 0.35f * flap * std::exp(-t * 2.0f));
  }
  fadeEdges(out, 0.004f, 0.03f);
  normalise(out, -19.0f);
  return out;
}

// A bite and a swallow followed by a little rising chime.
Signal collect(const int (&chime)[3], float gulpFrom, uint32_t seed) {
  Signal out(static_cast<size_t>(samplesFor(0.75f)));
  Random random(seed);
  StateVariableFilter bite;
  float gulpPhase = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = seconds(static_cast<int>(i));
    const float chomp = (t < 0.06f ? 1.0f : 0.0f) + (t > 0.1f && t < 0.15f ? 0.7f : 0.0f);
    const float crunch = bite.process(random.uniform(-1.0f, 1.0f), 1200.0f, 0.5f).low * chomp;
    gulpPhase += kTwoPi * (gulpFrom * std::exp(-t * 6.0f) + 80.0f) / kSampleRate;
    const float gulp = t > 0.12f && t < 0.32f ? std::sin(gulpPhase) * std::sin(kPi * (t - 0.12f) / 0.2f) : 0.0f;
    out[i] = 1.5f * crunch + 0.6f * gulp;
  }
  for (int n = 0; n < 3; ++n) {
    const float start = 0.22f + 0.09f * static_cast<float>(n);
    const float frequency = noteFrequency(chime[n]);
    Signal note(static_cast<size_t>(samplesFor(0.75f - start)));
    for (size_t i = 0; i < note.size(); ++i) {
      const float t = seconds(static_cast<int>(i));
      note[i] = (std::sin(kTwoPi * frequency * t) + 0.3f * std::sin(kTwoPi * 2.0f * frequency * t)) *
                std::exp(-t * 7.0f) * std::min(1.0f, t * 400.0f);
    }
    mixInto(out, note, static_cast<size_t>(samplesFor(start)), 0.35f);
  }
  fadeEdges(out, 0.003f, 0.05f);
  normalise(out, -18.0f);
  return out;
}

}  // namespace

void generateSounds(const std::string& resources) {
  const std::string sounds = resources + "/sounds";
  makeDirectories(sounds + "/tongue");
  writeWav(sounds + "/laser_rifle_test.wav", laser());
  writeWav(sounds + "/engine_ambient.wav", engineAmbient());
  writeWav(sounds + "/engine_boost.wav", engineBoost());
  writeWav(sounds + "/pumpkin_splat.wav", pumpkinSplat());
  writeWav(sounds + "/asteroid_destroyed.wav", asteroidDestroyed());
  writeWav(sounds + "/spaceship_hull_damage.wav", hullDamage());
  writeWav(sounds + "/menu_music_xcom_tftd.wav", menuMusic());

  writeWav(sounds + "/tongue/tongue_lick_1.wav", lick(0.32f, 500.0f, 2400.0f, 180.0f, 320.0f, 11u));
  writeWav(sounds + "/tongue/tongue_lick_2.wav", lick(0.42f, 2600.0f, 450.0f, 300.0f, 150.0f, 12u));
  writeWav(sounds + "/tongue/tongue_lick_3.wav", lick(0.26f, 700.0f, 3200.0f, 220.0f, 420.0f, 13u));
  writeWav(sounds + "/tongue/tongue_lick_4.wav", lick(0.38f, 380.0f, 1500.0f, 140.0f, 200.0f, 14u));
  writeWav(sounds + "/tongue/tongue_lick_5.wav", lick(0.48f, 1800.0f, 800.0f, 260.0f, 380.0f, 15u));
  writeWav(sounds + "/tongue/tongue_collect_pumpkin_1.wav", collect({84, 88, 91}, 260.0f, 21u));
  writeWav(sounds + "/tongue/tongue_collect_pumpkin_2.wav", collect({79, 84, 88}, 180.0f, 22u));
}

}  // namespace assetgen
