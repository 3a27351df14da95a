// Events applied by the rules: what each one changes and prints, at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CaptureStdout.h"
#include "SilentGameState.h"
#include "game/Rules.h"

namespace game = plinkastrovenor::game;
using game::GameEvent;

// Each row gets a fresh silent state with three lives, its own tweak, then one call to apply. The
// printed text must match exactly, so a row that expects nothing also fails on a stray message.
TEST(Rules, EachEventActsTheMomentItIsReported) {
  const struct Case {
    const char* what;
    GameEvent event;
    std::function<void(game::GameState&)> before;
    const char* printed;
    std::function<bool(const game::GameState&)> after;
  } cases[] = {
      {"a blow costs a life and flashes", GameEvent::kRockStruckShip, [](game::GameState&) {},
       "remaining lives 2/3\n",
       [](const game::GameState& s) { return s.lives == 2 && s.feedback.hitFlashLeft > 0.0f; }},
      {"with the last life gone a blow takes none", GameEvent::kRockStruckShip, [](game::GameState& s) { s.lives = 0; },
       "", [](const game::GameState& s) { return s.lives == 0; }},
      {"a blow in the grace costs nothing", GameEvent::kRockStruckShip,
       [](game::GameState& s) { s.lifeGraceLeft = 0.5f; }, "",
       [](const game::GameState& s) { return s.lives == 3 && s.feedback.hitFlashLeft == 0.0f; }},
      {"a shot starts the cooldown", GameEvent::kShotFired, [](game::GameState&) {},
       "playing laser sound on source Resources/sounds/laser_rifle_test.wav\n",
       [](const game::GameState& s) { return s.laserCooldown == game::kLaserCooldown; }},
      {"start asks for a new game", GameEvent::kStartChosen, [](game::GameState& s) { s.nextLevelNumber = 7; },
       "Stopping menu sound\n",
       [](const game::GameState& s) { return s.startRequested && s.nextLevelNumber == 1 && !s.quitRequested; }},
      {"quit asks to quit", GameEvent::kQuitChosen, [](game::GameState&) {}, "",
       [](const game::GameState& s) { return s.quitRequested && !s.startRequested; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto state = plinktest::silentGameState();
    auto services = plinktest::silentServices();
    // The lives are set before the row's tweak runs, so a row can override them, as the one with
    // zero lives does.
    state->lives = 3;
    c.before(*state);
    // Capturing starts only after the state is set up, so the compared text comes from apply
    // alone.
    plinktest::CaptureStream out;
    game::apply(*state, c.event, *services);
    EXPECT_EQ(out.text(), c.printed);
    EXPECT_TRUE(c.after(*state));
  }
}

// Sixty steps of 1/60 s hold the boost for one second and must reach 4/7, about 0.5714. At four
// times that rate, half a second of release would take off about 1.14, more than is there, so the
// result must stop at exactly zero.
TEST(Rules, BoostBuildsUpFadesFasterAndAddsToTheSpeed) {
  auto state = plinktest::silentGameState();
  state->speed = 10.0;
  for (int step = 0; step < 60; ++step) {
    game::applyBoost(*state, true, 1.0f / 60.0f);
  }
  EXPECT_NEAR(state->boost, 0.5714286f, 1e-5f);
  EXPECT_GT(state->speed, 10.0);
  for (int step = 0; step < 30; ++step) {
    game::applyBoost(*state, false, 1.0f / 60.0f);
  }
  EXPECT_EQ(state->boost, 0.0f) << "four times as fast down";
  // Starting just under 100 with a full boost, one more step must land on exactly 100.0, which
  // pins the upper limit of the speed.
  state->speed = 99.99;
  state->boost = 1.0f;
  game::applyBoost(*state, true, 1.0f / 60.0f);
  EXPECT_EQ(state->speed, 100.0);
}
