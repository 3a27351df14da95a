// How frames are drawn: the render toggles the function keys F3 to F9
// switch and the player's comfort choices. One value per run, changed by
// the keys and the options and read by drawing.
#pragma once

#include <cstdint>

namespace plinkastrovenor::core {

// F3 steps through these in order; the key's message prints the number.
enum class RenderMode : int32_t {
  kLit = 0,              // the lit, textured scene
  kWireframe = 1,        // every mesh as lines in the wireframe program
  kCollisionShapes = 2,  // lit, with the collision shapes drawn over it
};
inline constexpr int32_t kRenderModeCount = 3;

// How strongly the view flashes red when a life is lost. Full is the
// original flash; soft stays below the red-flash threshold of WCAG 2.x over
// the dark tunnel, so it is no flash by that measure at all.
enum class HitFlash : int32_t { kFull, kSoft, kOff };
// How the ship shows the grace after a lost life: blinking, changing at
// most three times a second, or a steady outline that does not change.
enum class GraceSignal : int32_t { kBlink, kOutline };

// The share of the full flash each choice shows.
inline float hitFlashScale(HitFlash flash) {
  switch (flash) {
    case HitFlash::kFull:
      return 1.0f;
    case HitFlash::kSoft:
      return 0.5f;
    case HitFlash::kOff:
      break;
  }
  return 0.0f;
}

// What the player chose for comfort, as the settings file keeps it: the
// flash, the grace signal, and the two effects F6 and F7 also switch for
// the run alone.
struct Comfort {
  HitFlash hitFlash = HitFlash::kSoft;
  GraceSignal graceSignal = GraceSignal::kBlink;
  bool motionBlur = true;
  bool bloom = true;

  bool operator==(const Comfort& other) const {
    return hitFlash == other.hitFlash && graceSignal == other.graceSignal && motionBlur == other.motionBlur &&
           bloom == other.bloom;
  }
};

struct RenderSettings {
  RenderMode renderMode = RenderMode::kLit;  // F3
  int32_t textureSampling = 1;               // F4: 0 nearest, 1 linear
  int32_t mipMapping = 0;                    // F5: 0 none, 1 nearest mip, 2 linear mip
  bool bloom = true;                         // F6
  bool motionBlur = true;                    // F7
  bool viewFrustumCulling = true;            // F8: drop objects the player has passed
  bool blending = true;                      // F9: blend the HUD and menu over the scene
  HitFlash hitFlash = HitFlash::kSoft;
  GraceSignal graceSignal = GraceSignal::kBlink;

  bool wireframe() const { return renderMode == RenderMode::kWireframe; }
  // Takes the player's comfort choices over.
  void apply(const Comfort& comfort) {
    hitFlash = comfort.hitFlash;
    graceSignal = comfort.graceSignal;
    motionBlur = comfort.motionBlur;
    bloom = comfort.bloom;
  }
};

}  // namespace plinkastrovenor::core
