// The options screen as the player works it: presses move through the
// pages and rows, each change acts at once (through its effect) and is
// kept (through the lines it hands to the settings file).
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <string>
#include <vector>

#include "app/OptionsScreen.h"

namespace app = plinkastrovenor::app;
namespace core = plinkastrovenor::core;
namespace input = plinkastrovenor::input;
using input::Action;

namespace {

// The screen on its own settings, counting what the changes do.
struct Options {
  // Members are built in the order they are declared, so settings, the counters and kept exist
  // before the screen receives them. Opening the screen here lets the presses of a test start on
  // the list of pages.
  Options() : screen(settings, effects()) { screen.open(); }

  // The lambdas hold this, so an Options has to stay where it was built for as long as its screen
  // is used.
  app::OptionsScreen::Effects effects() {
    app::OptionsScreen::Effects e;
    e.windowChanged = [this] { ++windowChanges; };
    e.renderScaleChanged = [this] { ++renderScaleChanges; };
    e.volumeChanged = [this] { ++volumeChanges; };
    e.comfortChanged = [this] { ++comfortChanges; };
    // Appends instead of replacing, so kept shows the lines of all changes in order, repeated
    // names included.
    e.keep = [this](const std::vector<app::SettingLine>& lines) {
      kept.insert(kept.end(), lines.begin(), lines.end());
    };
    return e;
  }
  void press(const std::vector<Action>& actions) {
    for (const Action action : actions) {
      screen.press(action);
    }
  }
  // Reads the screen the way a player would, as "TITLE: NAME = VALUE". A row without a value still
  // ends in " = ".
  std::string selectedRow() const {
    // A layout that knows no key makes the rows fall back on the keys' own names, so the texts
    // don't depend on the keyboard of the machine.
    const auto page = screen.view([](int) -> const char* { return nullptr; });
    return page.title + ": " + page.rows[page.selected].name + " = " + page.rows[page.selected].value;
  }

  app::Settings settings;
  int windowChanges = 0, renderScaleChanges = 0, volumeChanges = 0, comfortChanges = 0;
  std::vector<app::SettingLine> kept;
  app::OptionsScreen screen;
};

constexpr Action kUp = Action::kMenuUp, kDown = Action::kMenuDown, kLeft = Action::kMenuLeft,
                 kRight = Action::kMenuRight, kEnter = Action::kMenuChoose, kBack = Action::kBack;

}  // namespace

TEST(OptionsScreen, EachChangeActsAtOnceAndHandsItsLineToTheFile) {
  struct Case {
    const char* what;
    std::vector<Action> presses;
    std::string row;  // the selected row afterwards
    std::vector<app::SettingLine> kept;
  };
  // The presses start on the DISPLAY row, with SOUND and COMFORT below it, and two Ups go round
  // the top to CONTROLS. Inside a page Up wraps as well: on SOUND two Ups pass BACK and reach
  // MUTE. A step of volume is 10, and two steps hand over two lines, 90 and then 80. Right at full
  // volume leaves 100 but still hands its line over.
  const std::vector<Case> cases = {
      {"opening a page changes nothing", {kEnter}, "DISPLAY: SHOW IN = FULLSCREEN", {}},
      {"fullscreen to a window", {kEnter, kEnter}, "DISPLAY: SHOW IN = A WINDOW", {{"fullscreen", "no"}}},
      {"a smaller window, with the choice of window kept beside it",
       {kEnter, kDown, kLeft},
       "DISPLAY: WINDOW SIZE = 1280x720",
       {{"window", "1280x720"}, {"fullscreen", "yes"}}},
      {"render scale from 1 up goes round to auto", {kEnter, kDown, kDown, kRight}, "DISPLAY: RENDER SCALE = AUTO",
       {{"render-scale", "auto"}}},
      {"effects volume down twice",
       {kDown, kEnter, kDown, kDown, kLeft, kLeft},
       "SOUND: EFFECTS = 80%",
       {{"effects-volume", "90"}, {"effects-volume", "80"}}},
      {"a volume stops at full with Right", {kDown, kEnter, kRight}, "SOUND: VOLUME = 100%", {{"volume", "100"}}},
      {"mute", {kDown, kEnter, kUp, kUp, kEnter}, "SOUND: MUTE = ON", {{"mute", "yes"}}},
      {"the flash off from soft", {kDown, kDown, kEnter, kRight}, "COMFORT: HIT FLASH = OFF", {{"hit-flash", "off"}}},
      {"the flash full from soft", {kDown, kDown, kEnter, kLeft}, "COMFORT: HIT FLASH = FULL",
       {{"hit-flash", "full"}}},
      {"a steady outline", {kDown, kDown, kEnter, kDown, kEnter}, "COMFORT: GRACE SIGNAL = OUTLINE",
       {{"grace-signal", "outline"}}},
      {"no bloom", {kDown, kDown, kEnter, kDown, kDown, kDown, kRight}, "COMFORT: BLOOM = OFF", {{"bloom", "off"}}},
      {"fire's keys cleared", {kUp, kUp, kEnter, kDown, kDown, kDown, kDown, kDown, kLeft}, "CONTROLS: FIRE = -",
       {{"key.fire", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new screen for each case, so that defaults apply and no earlier change or cursor position
    // carries over.
    Options options;
    options.press(c.presses);
    EXPECT_EQ(options.selectedRow(), c.row);
    // Compares the whole list, so an extra line or a different order fails too.
    EXPECT_EQ(options.kept, c.kept);
  }
}

TEST(OptionsScreen, ChangesReachTheSettingsAndTheirEffects) {
  Options options;
  // Opens DISPLAY, switches to a window, takes the next larger size, lowers the render scale and
  // goes back. The first two changes both count as window changes, hence 2 below.
  options.press({kEnter, kEnter, kDown, kRight, kDown, kLeft, kBack});
  EXPECT_FALSE(options.settings.window.fullscreen);
  EXPECT_EQ(options.settings.window.width, 1600);
  EXPECT_EQ(options.windowChanges, 2);
  EXPECT_FLOAT_EQ(options.settings.window.renderScale, 0.75f);
  EXPECT_EQ(options.renderScaleChanges, 1);
  // The cursor is still on DISPLAY after going back, so two Downs reach COMFORT. Enter moves the
  // flash from soft to off, and two rows further down it turns motion blur off.
  options.press({kDown, kDown, kEnter, kEnter, kDown, kDown, kEnter});
  EXPECT_EQ(options.settings.comfort.hitFlash, core::HitFlash::kOff);
  EXPECT_FALSE(options.settings.comfort.motionBlur);
  EXPECT_EQ(options.comfortChanges, 2);
  // Changes on the other pages must not set off the volume effect.
  EXPECT_EQ(options.volumeChanges, 0);
}

TEST(OptionsScreen, BackGoesToThePagesThenLeaves) {
  Options options;
  options.press({kDown, kDown, kEnter});
  EXPECT_EQ(options.screen.page(), app::OptionsScreen::Page::kComfort);
  options.press({kBack});
  EXPECT_EQ(options.selectedRow(), "OPTIONS: COMFORT = ") << "back where the page was opened";
  EXPECT_TRUE(options.screen.isOpen());
  options.press({kUp, kEnter});
  EXPECT_EQ(options.screen.page(), app::OptionsScreen::Page::kSound);
  // Up from the first row wraps to the last one, BACK.
  options.press({kUp, kEnter});
  EXPECT_EQ(options.screen.page(), app::OptionsScreen::Page::kPages) << "the BACK row";
  options.press({kBack});
  EXPECT_FALSE(options.screen.isOpen());
  options.press({kEnter});
  EXPECT_TRUE(options.kept.empty()) << "a closed screen takes no presses";
}

TEST(OptionsScreen, AControlsRowBindsTheNextKeyBesideItsOwn) {
  struct Case {
    const char* what;
    int key;
    std::vector<int> fire;
    std::vector<app::SettingLine> kept;
  };
  // A new key goes after the ones the action has, and the line for the file lists them all. A key
  // already bound and Escape both leave the list alone and hand over no line.
  const std::vector<Case> cases = {
      {"F beside Left Control", GLFW_KEY_F, {GLFW_KEY_LEFT_CONTROL, GLFW_KEY_F}, {{"key.fire", "LeftControl, F"}}},
      {"a key it has already", GLFW_KEY_LEFT_CONTROL, {GLFW_KEY_LEFT_CONTROL}, {}},
      {"Escape stops the waiting", GLFW_KEY_ESCAPE, {GLFW_KEY_LEFT_CONTROL}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Options options;
    options.press({kUp, kUp, kEnter, kDown, kDown, kDown, kDown, kDown});
    ASSERT_EQ(options.selectedRow(), "CONTROLS: FIRE = LEFT CONTROL");
    // False tells the caller that the key was not used here.
    EXPECT_FALSE(options.screen.takeKey(GLFW_KEY_F)) << "no key is taken before the row asks";
    options.press({kEnter});
    EXPECT_TRUE(options.screen.waitsForKey());
    EXPECT_EQ(options.selectedRow(), "CONTROLS: FIRE = PRESS A KEY");
    options.press({kDown});
    EXPECT_EQ(options.selectedRow(), "CONTROLS: FIRE = PRESS A KEY") << "presses wait with the row";
    // True in all three cases, even where no binding changes: the key is used up and the waiting
    // ends.
    EXPECT_TRUE(options.screen.takeKey(c.key));
    EXPECT_FALSE(options.screen.waitsForKey());
    EXPECT_EQ(options.settings.keys.keys(Action::kFire), c.fire);
    EXPECT_EQ(options.kept, c.kept);
  }
}

TEST(OptionsScreen, NoBindingMayLeaveTheGameWithoutAKeyToGoBack) {
  Options options;
  options.press({kUp, kUp, kEnter});
  // The back row: clearing it would leave nothing to leave the game with.
  for (int k = 0; k < 12; ++k) {
    options.press({kDown});
  }
  // Stops here if the rows have moved, since the presses below would otherwise change another
  // action's keys.
  ASSERT_EQ(options.selectedRow(), "CONTROLS: BACK = ESCAPE");
  // Left clears a row's keys, as it does for fire. Here it must be refused, with the reason shown
  // in keysLine.
  options.press({kLeft});
  EXPECT_EQ(options.settings.keys.keys(Action::kBack), std::vector<int>{GLFW_KEY_ESCAPE});
  EXPECT_EQ(options.screen.view().keysLine, "A KEY MUST STAY TO GO BACK WITH");
  // Pause bound to Escape as well: Escape would only pause.
  options.press({kDown});
  ASSERT_EQ(options.selectedRow(), "CONTROLS: PAUSE = P / PAUSE");
  options.press({kEnter});
  options.screen.takeKey(GLFW_KEY_ESCAPE);
  EXPECT_EQ(options.settings.keys.keys(Action::kPause), (std::vector<int>{GLFW_KEY_P, GLFW_KEY_PAUSE}));
  // A refused change must not reach the settings file either.
  EXPECT_TRUE(options.kept.empty());
}

TEST(OptionsScreen, DefaultKeysPutEveryActionBack) {
  Options options;
  // Bound directly in the settings, not through the screen, so kept is still empty when the reset
  // comes.
  options.settings.keys.bind(Action::kFire, {GLFW_KEY_F});
  // The first three presses open CONTROLS. There two Ups wrap from the top row to the last but
  // one, which puts the defaults back.
  options.press({kUp, kUp, kEnter, kUp, kUp, kEnter});
  EXPECT_EQ(options.settings.keys.keys(Action::kFire), std::vector<int>{GLFW_KEY_LEFT_CONTROL});
  // As many lines as there are actions, although fire alone differed from its default.
  EXPECT_EQ(options.kept.size(), input::kActionCount);
}
