// What flashes on screen, measured as WCAG 2.x measures flashing: the red
// flash of a lost life and the ship's grace blink, frame by frame at 60 Hz,
// counted in every one-second window.
//
// WCAG 2.x (success criterion 2.3.1, "Three Flashes or Below Threshold"):
// nothing may flash more than three times in any one second unless it stays
// below the general-flash and red-flash thresholds. A general flash is a
// pair of opposing changes in relative luminance of 0.1 or more (the darker
// side below 0.8); a red flash a pair of opposing transitions to or from a
// saturated red: R / (R + G + B) >= 0.8 with a change of (R - G - B) x 320
// above 20 (R, G, B linearised as for relative luminance, negative values
// taken as 0).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/RenderSettings.h"
#include "game/GameState.h"
#include "game/PlayerFeedback.h"
#include "scene/Spaceship.h"

namespace core = plinkastrovenor::core;
namespace game = plinkastrovenor::game;
namespace scene = plinkastrovenor::scene;

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kFramesASecond = 60;

// The motion-blur pass's flash, as Shader/motionBlur.frag mixes it into the
// picture: the flash colour over the scene by up to 45 % at full strength.
const glm::vec3 kFlashColour(1.0f, 0.08f, 0.04f);
constexpr float kFlashCover = 0.45f;

glm::vec3 flashedPicture(const glm::vec3& scene, float hitFlash) {
  return glm::mix(scene, kFlashColour, kFlashCover * std::min(hitFlash, 1.0f));
}

float linearised(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float relativeLuminance(const glm::vec3& shown) {
  return 0.2126f * linearised(shown.r) + 0.7152f * linearised(shown.g) + 0.0722f * linearised(shown.b);
}

// (R - G - B) x 320 of a saturated red, 0 for any other colour.
float redValue(const glm::vec3& shown) {
  const float r = linearised(shown.r), g = linearised(shown.g), b = linearised(shown.b);
  if (r + g + b <= 0.0f || r / (r + g + b) < 0.8f) {
    return 0.0f;
  }
  return std::max(r - g - b, 0.0f) * 320.0f;
}

// The transitions in a signal: a change by at least threshold from the last
// turning point, opposite to the transition before it. Returns the frame of
// each.
std::vector<int> transitions(const std::vector<float>& signal, float threshold) {
  std::vector<int> found;
  if (signal.empty()) {
    return found;
  }
  float low = signal[0], high = signal[0];
  int direction = 0;  // of the last transition: +1 up, -1 down
  for (size_t i = 1; i < signal.size(); ++i) {
    low = std::min(low, signal[i]);
    high = std::max(high, signal[i]);
    if (direction <= 0 && signal[i] - low >= threshold) {
      found.push_back(static_cast<int>(i));
      direction = 1;
      low = high = signal[i];
    } else if (direction >= 0 && high - signal[i] >= threshold) {
      found.push_back(static_cast<int>(i));
      direction = -1;
      low = high = signal[i];
    }
  }
  return found;
}

// The most flashes (pairs of opposing transitions) in any one second.
int mostFlashesInASecond(const std::vector<int>& transitionFrames) {
  int most = 0;
  for (size_t first = 0; first < transitionFrames.size(); ++first) {
    int inWindow = 0;
    for (size_t k = first; k < transitionFrames.size() && transitionFrames[k] < transitionFrames[first] + kFramesASecond;
         ++k) {
      ++inWindow;
    }
    most = std::max(most, (inWindow + 1) / 2);
  }
  return most;
}

// The flash's strength in each frame of a run with a life lost every
// hitInterval seconds, as the frame loop hands it to the renderer.
std::vector<float> flashStrengths(core::HitFlash setting, double hitInterval, double seconds) {
  game::PlayerFeedback feedback;
  std::vector<float> strengths;
  double untilHit = 0.0;
  for (double t = 0.0; t < seconds; t += kFrameSeconds) {
    if (untilHit <= 0.0) {
      feedback.lifeLost();
      untilHit += hitInterval;
    }
    feedback.update(static_cast<float>(kFrameSeconds));
    strengths.push_back(feedback.hitFlash() * core::hitFlashScale(setting));
    untilHit -= kFrameSeconds;
  }
  return strengths;
}

struct Measured {
  int generalFlashes = 0;
  int redFlashes = 0;
};

Measured measure(const std::vector<float>& strengths, const glm::vec3& scene) {
  std::vector<float> luminance, red;
  for (const float strength : strengths) {
    const glm::vec3 shown = flashedPicture(scene, strength);
    luminance.push_back(relativeLuminance(shown));
    red.push_back(redValue(shown));
  }
  // The general threshold only counts where the darker side is below 0.8,
  // which every picture here is.
  return {mostFlashesInASecond(transitions(luminance, 0.1f)), mostFlashesInASecond(transitions(red, 20.0f))};
}

const struct Backdrop {
  const char* name;
  glm::vec3 colour;
} kBackdrops[] = {
    {"black space", glm::vec3(0.0f)},
    {"the dark tunnel", glm::vec3(0.04f, 0.05f, 0.1f)},
    {"a lit rock", glm::vec3(0.5f, 0.45f, 0.4f)},
    {"a bright glow", glm::vec3(0.95f)},
};

}  // namespace

TEST(FlashSafety, TheDefaultFlashIsNoRedFlashAtAllAndFlashesWellWithinThreeASecond) {
  EXPECT_EQ(core::Comfort{}.hitFlash, core::HitFlash::kSoft);
  // Even lives lost four times a second, which the grace after each one
  // rules out, make no red flash: soft stays below the red threshold over
  // every backdrop, off shows nothing at all.
  for (const Backdrop& backdrop : kBackdrops) {
    SCOPED_TRACE(backdrop.name);
    EXPECT_EQ(measure(flashStrengths(core::HitFlash::kSoft, 0.25, 10.0), backdrop.colour).redFlashes, 0);
    const Measured off = measure(flashStrengths(core::HitFlash::kOff, 0.25, 10.0), backdrop.colour);
    EXPECT_EQ(off.generalFlashes, 0);
    EXPECT_EQ(off.redFlashes, 0);
  }
  // Over the dark tunnel it is no general flash either; over a bright glow
  // its tint darkens the picture enough to count, once for each life lost,
  // which the rules allow once per grace.
  for (const Backdrop& backdrop : kBackdrops) {
    SCOPED_TRACE(backdrop.name);
    const Measured measured = measure(flashStrengths(core::HitFlash::kSoft, game::kLifeGraceSeconds, 10.0),
                                      backdrop.colour);
    EXPECT_LE(measured.generalFlashes, 1);
  }
  EXPECT_EQ(measure(flashStrengths(core::HitFlash::kSoft, 0.25, 10.0), kBackdrops[1].colour).generalFlashes, 0);
}

TEST(FlashSafety, TheFullFlashIsOneRedFlashPerLostLifeWithinThreeASecond) {
  // Lives are lost at most once per grace, so the full flash, a red flash
  // over the dark tunnel, comes at most once a second.
  const std::vector<float> strengths = flashStrengths(core::HitFlash::kFull, game::kLifeGraceSeconds, 10.0);
  const Measured overSpace = measure(strengths, kBackdrops[0].colour);
  EXPECT_EQ(overSpace.redFlashes, 1);
  for (const Backdrop& backdrop : kBackdrops) {
    SCOPED_TRACE(backdrop.name);
    const Measured measured = measure(strengths, backdrop.colour);
    EXPECT_LE(measured.generalFlashes, 3);
    EXPECT_LE(measured.redFlashes, 3);
  }
}

TEST(FlashSafety, TheGraceBlinkChangesAtMostThreeTimesASecond) {
  // Every change of the blink counted in each one-second window of a whole
  // grace, at 60 frames a second and at an uneven frame time.
  for (const double frame : {kFrameSeconds, 0.007}) {
    SCOPED_TRACE(frame);
    std::vector<double> changes;
    bool hidden = scene::graceBlinkHidden(0.0f);
    EXPECT_FALSE(hidden) << "a grace begins with the ship shown";
    for (double t = frame; t < game::kLifeGraceSeconds; t += frame) {
      const bool now = scene::graceBlinkHidden(static_cast<float>(t));
      if (now != hidden) {
        changes.push_back(t);
        hidden = now;
      }
    }
    EXPECT_GE(changes.size(), 3u) << "the blink still shows the grace";
    // A frame shows a change up to one frame late, so a window is a frame
    // shorter than a second of the blink's own time.
    for (size_t first = 0; first < changes.size(); ++first) {
      const auto inWindow = std::count_if(changes.begin() + static_cast<std::ptrdiff_t>(first), changes.end(),
                                          [&](double t) { return t < changes[first] + 1.0 - frame; });
      EXPECT_LE(inWindow, 3);
    }
  }
}
