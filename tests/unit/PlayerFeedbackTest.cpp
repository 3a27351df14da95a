// The player feedback's timers: a red flash for every life lost, a banner
// for every level started in play, both on real time.
#include <gtest/gtest.h>

#include "game/PlayerFeedback.h"

namespace game = plinkastrovenor::game;

TEST(PlayerFeedback, NothingShowsUntilSomethingHappens) {
  game::PlayerFeedback feedback;
  feedback.update(0.016f);
  EXPECT_EQ(feedback.hitFlash(), 0.0f);
  EXPECT_FALSE(feedback.showsLevelBanner());
}

TEST(PlayerFeedback, ALostLifeFlashesBrieflyAndFades) {
  game::PlayerFeedback feedback;
  feedback.lifeLost();
  // The frame that shows the hit shows it whole, however long it took.
  feedback.update(0.3f);
  EXPECT_FLOAT_EQ(feedback.hitFlash(), 1.0f);
  feedback.update(0.2f);
  EXPECT_GT(feedback.hitFlash(), 0.0f);
  EXPECT_LT(feedback.hitFlash(), 1.0f);
  feedback.update(0.25f);
  EXPECT_EQ(feedback.hitFlash(), 0.0f);
}

TEST(PlayerFeedback, ALevelStartedShowsItsBannerForTwoSeconds) {
  game::PlayerFeedback feedback;
  feedback.levelStarted(4);
  feedback.update(0.016f);
  ASSERT_TRUE(feedback.showsLevelBanner());
  EXPECT_EQ(feedback.bannerLevel, 4u);
  feedback.update(1.9f);
  EXPECT_TRUE(feedback.showsLevelBanner());
  feedback.update(0.2f);
  EXPECT_FALSE(feedback.showsLevelBanner());
  // A new game's first level is announced, even with the last one's number.
  feedback.levelStarted(1);
  feedback.update(0.016f);
  EXPECT_TRUE(feedback.showsLevelBanner());
  EXPECT_EQ(feedback.bannerLevel, 1u);
}
