// The player feedback's timers: a red flash for every life lost, a banner
// for every level started in play, both on real time.
#include <gtest/gtest.h>

#include "SilentGameState.h"
#include "game/GameState.h"
#include "ui/PlayerFeedback.h"

namespace game = plinkastrovenor::game;
namespace ui = plinkastrovenor::ui;

namespace {

class PlayerFeedback : public testing::Test {
 protected:
  void SetUp() override {
    state_ = plinktest::silentGameState();
    state_->inMenu = false;
    state_->lives = 3;
    state_->nextLevelNumber = 4;
    feedback_.update(*state_, 0.016f);
  }
  // The game starting its next level, as the rules do.
  void startLevel() {
    ++state_->levelStarts;
    ++state_->nextLevelNumber;
  }

  std::unique_ptr<game::GameState> state_;
  ui::PlayerFeedback feedback_;
};

TEST_F(PlayerFeedback, NothingShowsUntilSomethingHappens) {
  ui::PlayerFeedback fresh;
  state_->lives = 1;
  ++state_->levelStarts;
  fresh.update(*state_, 0.016f);  // the first look only takes note
  EXPECT_EQ(fresh.hitFlash(), 0.0f);
  EXPECT_FALSE(fresh.showsLevelBanner());
  feedback_.update(*state_, 0.016f);
  feedback_.update(*state_, 0.016f);
  EXPECT_GT(feedback_.hitFlash(), 0.0f);
}

TEST_F(PlayerFeedback, ALostLifeFlashesBrieflyAndFades) {
  state_->lives = 2;
  feedback_.update(*state_, 0.016f);
  EXPECT_FLOAT_EQ(feedback_.hitFlash(), 1.0f);
  feedback_.update(*state_, 0.2f);
  EXPECT_GT(feedback_.hitFlash(), 0.0f);
  EXPECT_LT(feedback_.hitFlash(), 1.0f);
  feedback_.update(*state_, 0.25f);
  EXPECT_EQ(feedback_.hitFlash(), 0.0f);

  // Lives coming back (a level start, a new game) flash nothing.
  state_->lives = 3;
  feedback_.update(*state_, 0.016f);
  EXPECT_EQ(feedback_.hitFlash(), 0.0f);

  // The last life: the menu comes up and the world stops, the flash still
  // runs out on the frame clock.
  state_->lives = 0;
  state_->inMenu = true;
  feedback_.update(*state_, 0.016f);
  EXPECT_GT(feedback_.hitFlash(), 0.0f);
  feedback_.update(*state_, 0.5f);
  EXPECT_EQ(feedback_.hitFlash(), 0.0f);
}

TEST_F(PlayerFeedback, ALevelStartedInPlayShowsItsBannerForTwoSeconds) {
  startLevel();
  feedback_.update(*state_, 0.016f);
  ASSERT_TRUE(feedback_.showsLevelBanner());
  EXPECT_EQ(feedback_.bannerLevel, 4u);
  feedback_.update(*state_, 1.9f);
  EXPECT_TRUE(feedback_.showsLevelBanner());
  feedback_.update(*state_, 0.2f);
  EXPECT_FALSE(feedback_.showsLevelBanner());

  // The level built behind the menu at start-up is not announced; a new
  // game's first level is, even when it has the number of the last one.
  state_->inMenu = true;
  startLevel();
  feedback_.update(*state_, 0.016f);
  EXPECT_FALSE(feedback_.showsLevelBanner());
  state_->inMenu = false;
  state_->nextLevelNumber = 1;
  startLevel();
  feedback_.update(*state_, 0.016f);
  EXPECT_TRUE(feedback_.showsLevelBanner());
  EXPECT_EQ(feedback_.bannerLevel, 1u);
}

}  // namespace
