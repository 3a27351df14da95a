// The flash and the banner, on the frame clock.
#include "game/PlayerFeedback.h"

#include <algorithm>

namespace plinkastrovenor::game {

void PlayerFeedback::lifeLost() {
  hitFlashLeft = kHitFlashSeconds;
  // Spares the new flash one countdown in update(): a 0.1 s frame would otherwise leave it 0.3 s
  // of its 0.4.
  flashStarted_ = true;
}

void PlayerFeedback::levelStarted(uint32_t levelNumber, bool lifeGivenBack) {
  levelBannerLeft = kLevelBannerSeconds;
  bannerLevel = levelNumber;
  bannerLifeBack = lifeGivenBack;
  bannerStarted_ = true;
}

bool PlayerFeedback::operator==(const PlayerFeedback& other) const {
  // The start marks count too: with equal timers but different marks, the next update() could
  // drive the two apart.
  return hitFlashLeft == other.hitFlashLeft && levelBannerLeft == other.levelBannerLeft &&
         bannerLevel == other.bannerLevel && bannerLifeBack == other.bannerLifeBack &&
         flashStarted_ == other.flashStarted_ && bannerStarted_ == other.bannerStarted_;
}

void PlayerFeedback::update(float frameSeconds) {
  // A negative frame time counts as zero, so no timer grows.
  const float elapsed = std::max(frameSeconds, 0.0f);
  if (!flashStarted_) {
    hitFlashLeft = std::max(hitFlashLeft - elapsed, 0.0f);
  }
  if (!bannerStarted_) {
    levelBannerLeft = std::max(levelBannerLeft - elapsed, 0.0f);
  }
  flashStarted_ = false;
  bannerStarted_ = false;
}

float PlayerFeedback::hitFlash() const {
  const float left = hitFlashLeft / kHitFlashSeconds;
  // Squared, the flash fades fastest at first: with 0.2 s left it gives 0.25, not 0.5.
  return left * left;
}

}  // namespace plinkastrovenor::game
