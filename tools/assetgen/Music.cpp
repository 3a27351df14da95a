// The menu tune: twelve bars in A minor at 100 beats per minute (28.8 s),
// lead with echo, arpeggio, pad, bass and drums. Notes that ring past the
// end are folded back onto the start, so the loop joins seamlessly.
#include <algorithm>
#include <cmath>

#include "Audio.h"
#include "Noise.h"

namespace assetgen {

namespace {

// Renders the tune from note tables with small synthesiser voices. Each voice returns a finished
// buffer for one note or drum hit, and menuMusic adds it at the sample position that at() derives
// from bar and sixteenth. The lead is gathered apart from the backing so that only the lead gets
// the echo. After that the order matters: sum both, fold the tail, cut to the loop length,
// brighten, and set the level last.
constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kSixteenth = 0.15f;  // seconds at 100 bpm
constexpr int kBars = 12;
constexpr int kSixteenthsPerBar = 16;

// The root feeds the bass and the tones feed both pad and arpeggio, so one row changes all three
// voices of a bar.
struct Chord {
  int root;
  int tones[3];
};

const Chord kChords[kBars] = {
    {45, {57, 60, 64}}, {41, {53, 57, 60}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
    {45, {57, 60, 64}}, {41, {53, 57, 60}}, {38, {57, 62, 65}}, {40, {56, 59, 64}},
    {41, {53, 57, 60}}, {43, {55, 59, 62}}, {45, {57, 60, 64}}, {40, {56, 59, 64}},
};

struct Note {
  int bar, start, length, pitch;  // start and length in sixteenths
};

// The notes of each bar fill its 16 sixteenths without gap or overlap. {4, 12, 4, 84} starts at
// sixteenth 4 * 16 + 12 = 76, which is 11.4 s.
const Note kMelody[] = {
    {0, 0, 4, 76},  {0, 4, 2, 72},  {0, 6, 2, 74},  {0, 8, 6, 76},  {0, 14, 2, 69},
    {1, 0, 4, 77},  {1, 4, 2, 76},  {1, 6, 2, 72},  {1, 8, 8, 69},
    {2, 0, 4, 79},  {2, 4, 4, 76},  {2, 8, 2, 72},  {2, 10, 2, 74}, {2, 12, 4, 76},
    {3, 0, 6, 74},  {3, 6, 2, 71},  {3, 8, 4, 67},  {3, 12, 4, 71},
    {4, 0, 4, 81},  {4, 4, 2, 79},  {4, 6, 2, 76},  {4, 8, 4, 81},  {4, 12, 4, 84},
    {5, 0, 4, 81},  {5, 4, 4, 77},  {5, 8, 4, 72},  {5, 12, 4, 77},
    {6, 0, 4, 77},  {6, 4, 2, 76},  {6, 6, 2, 74},  {6, 8, 4, 69},  {6, 12, 4, 74},
    {7, 0, 6, 76},  {7, 6, 2, 74},  {7, 8, 4, 71},  {7, 12, 4, 68},
    {8, 0, 2, 72},  {8, 2, 2, 69},  {8, 4, 2, 72},  {8, 6, 2, 77},  {8, 8, 4, 76},  {8, 12, 4, 72},
    {9, 0, 2, 74},  {9, 2, 2, 71},  {9, 4, 2, 74},  {9, 6, 2, 79},  {9, 8, 4, 77},  {9, 12, 4, 74},
    {10, 0, 8, 76}, {10, 8, 4, 72}, {10, 12, 4, 69},
    {11, 0, 4, 71}, {11, 4, 4, 68}, {11, 8, 4, 64}, {11, 12, 4, 71},
};

// Positions are computed from the start of the tune, not by adding up steps, so rounding to whole
// samples does not accumulate.
size_t at(int bar, int sixteenth) {
  return static_cast<size_t>(samplesFor(kSixteenth * static_cast<float>(bar * kSixteenthsPerBar + sixteenth)));
}

// Linear rise, hold at 1, then linear fall that starts at length, so a note sounds for length +
// release. With length 0.27 and release 0.1, t = 0.32 gives 0.5.
float envelope(float t, float attack, float length, float release) {
  if (t < attack) return t / attack;
  if (t < length) return 1.0f;
  return std::max(0.0f, 1.0f - (t - length) / release);
}

Signal leadNote(float frequency, float length) {
  // The extra 0.1 s matches the release passed to envelope below; a shorter buffer would cut the
  // note off with a click.
  Signal out(static_cast<size_t>(samplesFor(length + 0.1f)));
  float phase = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float vibrato = t > 0.15f ? 0.004f * std::sin(kTwoPi * 5.0f * t) : 0.0f;
    // The phase is accumulated rather than computed from t, so the vibrato that sets in after 0.15
    // s bends the pitch without a jump in the waveform.
    phase += kTwoPi * frequency * (1.0f + vibrato) / kSampleRate;
    // A few upper harmonics give the lead an edge that small speakers carry.
    const float tone = std::sin(phase) + 0.15f * std::sin(2.0f * phase) + 0.25f * std::sin(3.0f * phase) / 3.0f +
                       0.12f * std::sin(4.0f * phase) + 0.08f * std::sin(5.0f * phase) + 0.05f * std::sin(6.0f * phase);
    out[i] = tone * envelope(t, 0.01f, length, 0.1f) * (0.8f + 0.2f * std::exp(-t * 6.0f));
  }
  return out;
}

// The same decay drives both loudness and filter cutoff, so the tone darkens as it fades. Five
// decay times leave exp(-5), under 1 % of the level, at the end of the buffer.
Signal pluck(float frequency, float decay, float brightness, bool square) {
  Signal out(static_cast<size_t>(samplesFor(decay * 5.0f)));
  StateVariableFilter filter;
  float phase = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    phase += frequency / kSampleRate;
    phase -= std::floor(phase);
    const float raw = square ? (phase < 0.5f ? 1.0f : -1.0f) : 2.0f * phase - 1.0f;
    const float cutoff = 150.0f + brightness * std::exp(-t / decay);
    // The last factor ramps in over 2 ms to avoid a click at the start.
    out[i] = filter.process(raw, cutoff, 0.7f).low * std::exp(-t / decay) * std::min(1.0f, t * 500.0f);
  }
  return out;
}

Signal padNote(float frequency, float length) {
  Signal out(static_cast<size_t>(samplesFor(length + 0.8f)));
  OnePole filter;
  // The two sawtooths are detuned by 0.3 % either way and start at different phases, so they beat
  // slowly: at 220 Hz about 1.3 times a second.
  float a = 0.0f, b = 0.37f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    a += frequency * 1.003f / kSampleRate;
    b += frequency * 0.997f / kSampleRate;
    a -= std::floor(a);
    b -= std::floor(b);
    const float raw = (2.0f * a - 1.0f) + (2.0f * b - 1.0f);
    out[i] = filter.process(raw, 900.0f) * envelope(t, 0.35f, length, 0.8f);
  }
  return out;
}

Signal kick() {
  Signal out(static_cast<size_t>(samplesFor(0.35f)));
  float phase = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // The pitch drops from 135 Hz towards 45 Hz, which gives the drum its thump.
    phase += kTwoPi * (45.0f + 90.0f * std::exp(-t * 30.0f)) / kSampleRate;
    out[i] = std::sin(phase) * std::exp(-t * 9.0f) * std::min(1.0f, t * 2000.0f);
  }
  return out;
}

// The seed fixes the noise, so equal arguments give equal samples; the decay scales with length
// and is down to exp(-5) at the end.
Signal noiseHit(float length, float centre, float damping, uint32_t seed) {
  Signal out(static_cast<size_t>(samplesFor(length)));
  Random random(seed);
  StateVariableFilter filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    out[i] = filter.process(random.uniform(-1.0f, 1.0f), centre, damping).band * std::exp(-t * 5.0f / length) *
             std::min(1.0f, t * 2000.0f);
  }
  return out;
}

}  // namespace

Signal menuMusic() {
  const size_t loop = at(kBars, 0);
  Signal lead, backing;
  // Each note is held 0.03 s short of its written length, then its 0.1 s release overlaps the next
  // note slightly.
  for (const Note& note : kMelody)
    mixInto(lead, leadNote(noteFrequency(note.pitch), kSixteenth * static_cast<float>(note.length) - 0.03f),
            at(note.bar, note.start), 0.30f);
  // Echo three sixteenths later, fed back.
  const size_t delay = static_cast<size_t>(samplesFor(3.0f * kSixteenth));
  // Room for four repeats, the last at 0.35^4, about 1.5 % of the note.
  lead.resize(lead.size() + 4 * delay, 0.0f);
  // Running forwards in place reads samples that already hold echoes, which is the feedback:
  // repeats come at 0.35, 0.12, 0.04 and so on. Starting at delay keeps the unsigned index from
  // wrapping.
  for (size_t i = delay; i < lead.size(); ++i) lead[i] += 0.35f * lead[i - delay];

  const Signal kickDrum = kick();
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[bar];
    for (int tone : chord.tones)
      mixInto(backing, padNote(noteFrequency(tone), kSixteenth * kSixteenthsPerBar), at(bar, 0), 0.06f);
    for (int s = 0; s < kSixteenthsPerBar; ++s) {
      static const int kPattern[4] = {0, 1, 2, 1};
      // Plays the chord up and down an octave higher, with the top tone raised once more at s = 10
      // and 14. Bar 0 gives 69, 72, 76, 72, and 88 at s = 10.
      const int tone = chord.tones[kPattern[s % 4]] + 12 + (s >= 8 && s % 4 == 2 ? 12 : 0);
      mixInto(backing, pluck(noteFrequency(tone), 0.07f, 6000.0f, true), at(bar, s), 0.05f);
      // Hats on every sixteenth, accented on the off-beats: the sparkle
      // that keeps the tune bright on small speakers.
      mixInto(backing, noiseHit(0.05f, 8000.0f, 0.9f, static_cast<uint32_t>(bar * 16 + s)), at(bar, s),
              s % 4 == 2 ? 0.24f : (s % 2 == 0 ? 0.13f : 0.07f));
      if (s % 2 == 0) {
        const int root = chord.root + (s % 8 == 6 ? 12 : 0);
        mixInto(backing, pluck(noteFrequency(root), 0.12f, 900.0f, false), at(bar, s), 0.35f);
      }
      if (s % 8 == 0) mixInto(backing, kickDrum, at(bar, s), 0.55f);
      // Starting at 1000 keeps these seeds clear of the hats, which use 0 to 191.
      if (s % 8 == 4) mixInto(backing, noiseHit(0.18f, 1800.0f, 0.8f, static_cast<uint32_t>(1000 + bar * 16 + s)), at(bar, s), 0.28f);
    }
  }
  Signal mix;
  mixInto(mix, backing, 0);
  mixInto(mix, lead, 0);
  // Fold what rings past the end back onto the start.
  for (size_t i = loop; i < mix.size(); ++i) mix[i % loop] += mix[i];
  // The cut must follow the folding, which still reads the samples beyond the loop.
  mix.resize(loop);
  // A high shelf, about +3.5 dB from 2.5 kHz up: laptop speakers carry the
  // tune by its upper harmonics. Filtered as a loop, so it still joins.
  Signal air = mix;
  highPass(air, 2500.0f, true);
  mixInto(mix, air, 0, 0.5f);
  normalise(mix, -18.0f);
  return mix;
}

}  // namespace assetgen
