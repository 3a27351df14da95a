// What the screen says when something happens to the player: a red flash
// of the view when a life is lost and a "LEVEL n" banner when a level
// starts. It watches the game state once a frame and keeps the timers; the
// HUD and the renderer read them.
#pragma once

#include <cstdint>

#include "game/GameState.h"

namespace plinkastrovenor::ui {

inline constexpr float kHitFlashSeconds = 0.4f;
inline constexpr float kLevelBannerSeconds = 2.0f;

class PlayerFeedback {
 public:
  // Runs the timers on by the real time since the last frame (the menu's
  // frozen world time would hold a flash on screen) and starts a flash for
  // every life lost and the banner for every level started in play. The
  // first call only takes note of the state.
  void update(const game::GameState& state, float frameSeconds);

  // Strength of the red flash, 1 right after the hit, fading to 0.
  float hitFlash() const;
  bool showsLevelBanner() const { return levelBannerLeft > 0.0f; }

  float hitFlashLeft = 0.0f;
  float levelBannerLeft = 0.0f;
  uint32_t bannerLevel = 0;

 private:
  bool watching_ = false;
  int32_t seenLives_ = 0;
  uint64_t seenLevelStarts_ = 0;
};

}  // namespace plinkastrovenor::ui
