// Pause, resume and Escape's steps on the game state, as a table of where
// the game stands and what each press makes of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaptureStdout.h"
#include "SilentGameState.h"
#include "game/GameState.h"
#include "game/Pause.h"

namespace game = plinkastrovenor::game;

namespace {

// Presses pause, resume, toggle and back in the menu, in play and in a paused game, then checks
// where the state stands and what was printed. The state's flags inMenu and paused are read as one
// place: putAt sets it before a press and whereOf reads it after. The rows share one state and one
// set of services, so each round must call putAt first. A second test checks the reason printed
// with a pause.
enum class Where { kMenu, kPlay, kPaused };

// The menu flag is asked first, so a state with both flags set counts as the menu.
Where whereOf(const game::GameState& state) {
  return state.inMenu ? Where::kMenu : state.paused ? Where::kPaused : Where::kPlay;
}

// Both flags are written every time, so nothing of the last row's place stays behind.
void putAt(game::GameState& state, Where where) {
  state.inMenu = where == Where::kMenu;
  state.paused = where == Where::kPaused;
}

}  // namespace

TEST(PauseRules, EachPressFromEachPlace) {
  enum class Press { kPause, kResume, kToggle, kBack };
  struct Case {
    Where before;
    Press press;
    Where after;
    // Empty for a press that must change nothing; pauseGame and resumeGame are then expected to
    // return false.
    std::string printed;
  };
  const std::vector<Case> cases = {
      {Where::kPlay, Press::kPause, Where::kPaused, "Game paused\n"},
      {Where::kPaused, Press::kPause, Where::kPaused, ""},
      {Where::kMenu, Press::kPause, Where::kMenu, ""},
      {Where::kPaused, Press::kResume, Where::kPlay, "Game resumed\n"},
      {Where::kPlay, Press::kResume, Where::kPlay, ""},
      {Where::kPlay, Press::kToggle, Where::kPaused, "Game paused\n"},
      {Where::kPaused, Press::kToggle, Where::kPlay, "Game resumed\n"},
      {Where::kMenu, Press::kToggle, Where::kMenu, ""},
      {Where::kPlay, Press::kBack, Where::kPaused, "Game paused\n"},
      {Where::kPaused, Press::kBack, Where::kMenu,
       "Game left for the menu\nStopping menu sound\nStarting menu sound\n"},
      {Where::kMenu, Press::kBack, Where::kMenu, ""},
  };
  auto state = plinktest::silentGameState();
  auto services = plinktest::silentServices();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.before)) + " press " + std::to_string(static_cast<int>(c.press)));
    putAt(*state, c.before);
    // Starts off the first entry, so that the 0 expected after leaving for the menu proves a
    // reset.
    state->menuSelection = 1;
    plinktest::CaptureStream out;
    switch (c.press) {
      case Press::kPause:
        EXPECT_EQ(game::pauseGame(*state, *services), !c.printed.empty());
        break;
      case Press::kResume:
        EXPECT_EQ(game::resumeGame(*state, *services), !c.printed.empty());
        break;
      case Press::kToggle:
        game::togglePause(*state, *services);
        break;
      case Press::kBack: {
        const game::BackStep step = game::goBack(*state, *services);
        // Back asks to quit in the menu alone; from play it pauses.
        EXPECT_EQ(step == game::BackStep::kQuit, c.before == Where::kMenu);
        break;
      }
    }
    EXPECT_EQ(whereOf(*state), c.after);
    EXPECT_EQ(out.text(), c.printed);
    if (c.before == Where::kPaused && c.after == Where::kMenu) {
      // The menu opens on its first entry, and the game is not lost.
      EXPECT_EQ(state->menuSelection, 0);
      EXPECT_FALSE(state->gameLost);
    }
  }
}

TEST(PauseRules, AReasonFollowsThePauseLine) {
  auto state = plinktest::silentGameState();
  auto services = plinktest::silentServices();
  putAt(*state, Where::kPlay);
  plinktest::CaptureStream out;
  EXPECT_TRUE(game::pauseGame(*state, *services, "the window lost the focus"));
  EXPECT_EQ(out.text(), "Game paused: the window lost the focus\n");
}
