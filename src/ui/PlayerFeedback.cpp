/*
 * Compares each frame's lives and level-start count with those of the call before, and restarts a
 * countdown when they differ.
 */
#include "ui/PlayerFeedback.h"

#include <algorithm>

namespace plinkastrovenor::ui {

void PlayerFeedback::update(const game::GameState& state, float frameSeconds) {
  const float elapsed = std::max(frameSeconds, 0.0f);
  // Run down first, so that a timer started below keeps its full length.
  hitFlashLeft = std::max(hitFlashLeft - elapsed, 0.0f);
  levelBannerLeft = std::max(levelBannerLeft - elapsed, 0.0f);
  if (watching_) {
    if (state.lives < seenLives_) {
      hitFlashLeft = kHitFlashSeconds;
    }
    if (state.levelStarts != seenLevelStarts_ && !state.inMenu) {
      levelBannerLeft = kLevelBannerSeconds;
      // The level being played is the one before the next to be created.
      bannerLevel = state.nextLevelNumber - 1;
    }
  }
  watching_ = true;
  seenLives_ = state.lives;
  seenLevelStarts_ = state.levelStarts;
}

float PlayerFeedback::hitFlash() const {
  // Squared, the flash fades fast at first: half the time left gives 0.25.
  const float left = hitFlashLeft / kHitFlashSeconds;
  return left * left;
}

}  // namespace plinkastrovenor::ui
