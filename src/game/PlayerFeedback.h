// What the screen says when something happens to the player: a red flash
// of the view when a life is lost and a "LEVEL n" banner when a level
// starts in play, with "+1 LIFE" under it when the level gave a life back. The rules start them; they run on real time, and the HUD
// and the renderer read them.
#pragma once

#include <cstdint>

namespace plinkastrovenor::game {

inline constexpr float kHitFlashSeconds = 0.4f;
inline constexpr float kLevelBannerSeconds = 2.0f;

class PlayerFeedback {
 public:
  // A life was lost: the flash starts.
  void lifeLost();
  // A level began in play: its banner shows, telling of the life it gave
  // back if it did.
  void levelStarted(uint32_t levelNumber, bool lifeGivenBack = false);

  // Runs the timers on by the real time since the last frame (the menu's
  // frozen world time would hold a flash on screen). What started since the
  // last frame shows for its whole time from this frame on.
  void update(float frameSeconds);

  // Strength of the red flash, 1 right after the hit, fading to 0.
  float hitFlash() const;
  bool showsLevelBanner() const { return levelBannerLeft > 0.0f; }

  bool operator==(const PlayerFeedback& other) const;
  bool operator!=(const PlayerFeedback& other) const { return !(*this == other); }

  float hitFlashLeft = 0.0f;
  float levelBannerLeft = 0.0f;
  uint32_t bannerLevel = 0;
  bool bannerLifeBack = false;

 private:
  bool flashStarted_ = false;
  bool bannerStarted_ = false;
};

}  // namespace plinkastrovenor::game
