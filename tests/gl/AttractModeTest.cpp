// The best kept game behind an idle menu, in the game's own frame loop:
// when it comes, that it goes at the first press, and that the player's
// own record comes through it untouched.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "AppWorld.h"
#include "TextOf.h"
#include "TestWorld.h"
#include "WholeGameStart.h"
#include "app/AttractMode.h"
#include "app/WorldServices.h"
#include "app/GameRecording.h"
#include "app/PlayerKeys.h"
#include "game/GameState.h"
#include "game/HighscoreFile.h"
#include "game/Replay.h"
#include "game/ReplayLibrary.h"
#include "input/InputController.h"

namespace app = plinkastrovenor::app;
namespace game = plinkastrovenor::game;
namespace input = plinkastrovenor::input;
namespace fs = std::filesystem;
using plinktest::appWorld;

namespace {

constexpr float kMenuFrame = 0.5f;
// How long the menu stands idle before the best kept game plays.
constexpr float kIdleSeconds = 30.0f;
constexpr std::size_t kLongDemoSteps = 60 * 200;  // longer than the rocks let it last

// The menu after a lost game of the player's, with a highscore file of its
// own and, in the replay folder, a kept game of the given length that
// nobody steers.
struct IdleMenu {
  IdleMenu(const std::string& name, std::optional<std::size_t> keptSteps)
      : folder(fs::path(testing::TempDir()) / name), highscorePath(folder / "highscore.txt") {
    fs::remove_all(folder);
    fs::create_directories(folder / "replays");
    std::ofstream(highscorePath) << kHighscoreLine;
    if (keptSteps) {
      game::Replay demo;
      demo.gameVersion = "test";
      demo.randomSeed = 7;
      demo.levelSeeds = {5489, 5490, 5491};
      demo.finalScore = 50.0;
      demo.steps.assign(*keptSteps, 0);
      EXPECT_TRUE(library.keep(demo, std::cerr).has_value());
      keptGames = 1;
    }
    game::GameState& state = *appWorld().gameState;
    state.score = state.lastGameScore = state.highscore = 1.0;
    state.lastGameSetHighscore = true;
    state.gameLost = true;
    state.lives = 0;
    state.menuSelection = 1;
    playersGame = state;
    world.loop().watchGames(&attract);
    // As the game wires its window's key handler.
    keys.offerPressesTo([this] { return attract.takeKeyPress(); });
  }
  ~IdleMenu() { world.loop().watchGames(nullptr); }
  IdleMenu(const IdleMenu&) = delete;
  IdleMenu& operator=(const IdleMenu&) = delete;

  // A key pressed and let go, through the window's key handler.
  void press(int key) {
    GLFWwindow* const window = appWorld().window.handle;
    keys.onKey(window, key, glfwGetKeyScancode(key), GLFW_PRESS, 0);
    keys.onKey(window, key, glfwGetKeyScancode(key), GLFW_RELEASE, 0);
  }

  // Menu frames for the given seconds; what they printed.
  std::string idle(float seconds) {
    std::string output;
    for (float waited = 0.0f; waited < seconds; waited += kMenuFrame) {
      output += world.frame(kMenuFrame);
    }
    return output;
  }

  // The player's game as the idle menu began: every field of it, the kept
  // files too.
  void expectPlayersRecord() const {
    EXPECT_TRUE(*appWorld().gameState == playersGame) << "the demo left a trace in the player's game";
    EXPECT_EQ(plinktest::fileText(highscorePath), kHighscoreLine);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "replays"), fs::directory_iterator{}), keptGames);
  }

  // The world's services, recording lost games in the given file; the
  // attract mode holds them from its start.
  static game::GameServices& servicesKeepingGamesIn(const fs::path& highscore) {
    appWorld().services = std::make_unique<app::WorldServices>(highscore.string(), plinkastrovenor::audio::VolumeLevels{});
    return *appWorld().services;
  }

  static constexpr const char* kHighscoreLine = "Score: 1.00  Highscore: 1.00\n";
  const fs::path folder;
  const fs::path highscorePath;
  plinktest::TestWorld world{1};
  game::ReplayLibrary library{(folder / "replays").string()};
  app::GameRecorder recorder{*world.state, library, std::nullopt};
  app::AttractMode attract{*world.state, servicesKeepingGamesIn(highscorePath), *appWorld().playerCommands, library,
                           recorder};
  app::PlayerKeys keys{appWorld()};
  long keptGames = 0;
  game::GameState playersGame;
};

}  // namespace

TEST(AttractMode, AnIdleMenuPlaysTheBestKeptGameUntilAKeyIsPressed) {
  const plinktest::ScopedWindowSize smallWindow(80, 60);
  IdleMenu menu("plink-attract-key", kLongDemoSteps);
  menu.idle(kIdleSeconds - 1.0f);
  EXPECT_FALSE(menu.attract.demoPlaying());
  std::string output = menu.idle(1.5f);
  ASSERT_TRUE(menu.attract.demoPlaying());
  EXPECT_EQ(plinktest::occurrences(output, "Demo: "), 1u) << output;
  EXPECT_EQ(appWorld().gameState->playback, game::Playback::kDemo);
  EXPECT_FALSE(appWorld().gameState->inMenu);

  // It flies on its own until the rocks end it, then plays again from its
  // start; nothing of it counts for the player.
  const float startZ = menu.world.world->playerRoot->getPosition().z;
  output += menu.world.frame(0.25f);
  EXPECT_LT(menu.world.world->playerRoot->getPosition().z, startZ);
  for (int frame = 0; frame < 600 && output.find("You lost.") == std::string::npos; ++frame) {
    output += menu.world.frame(0.25f);
  }
  ASSERT_NE(output.find("You lost."), std::string::npos);
  EXPECT_NE(output.find("Printing level 1:"), std::string::npos);
  output += menu.world.frame(0.25f);
  EXPECT_EQ(plinktest::occurrences(output, "Demo: "), 2u);
  EXPECT_TRUE(menu.attract.demoPlaying());
  EXPECT_EQ(appWorld().gameState->highscore, 1.0) << "the demo's score is nobody's best";
  EXPECT_EQ(appWorld().gameState->lastGameScore, 1.0);

  // The press ends it and does nothing else: Enter neither starts a game
  // nor quits.
  menu.press(GLFW_KEY_ENTER);
  output = menu.world.frame(0.1f);
  EXPECT_EQ(output.find("Demo ended"), 0u) << output;
  EXPECT_FALSE(menu.attract.demoPlaying());
  for (int frame = 0; frame < 5; ++frame) {
    output += menu.world.frame(0.1f);
  }
  EXPECT_EQ(output.find("Printing level"), std::string::npos) << output;
  EXPECT_FALSE(appWorld().gameState->quitRequested);
  menu.expectPlayersRecord();

  // The next presses are the menu's: the player's next game is kept as ever.
  // Down goes round from QUIT to START GAME.
  menu.press(GLFW_KEY_DOWN);
  menu.world.frame(0.1f);
  EXPECT_EQ(appWorld().gameState->menuSelection, 0);
  menu.press(GLFW_KEY_ENTER);
  for (int frame = 0; frame < 10; ++frame) {
    menu.world.frame(0.1f);
  }
  EXPECT_FALSE(appWorld().gameState->inMenu);
  EXPECT_GT(menu.recorder.replay().steps.size(), 0u);
  EXPECT_EQ(appWorld().gameState->playback, game::Playback::kNone);
}

TEST(AttractMode, AGamepadButtonEndsADemoThatPlaysOnAfterItsEnd) {
  const plinktest::ScopedWindowSize smallWindow(80, 60);
  IdleMenu menu("plink-attract-pad", 120);  // two seconds, as a game left at once
  menu.idle(kIdleSeconds + 0.5f);
  std::string output;
  for (int frame = 0; frame < 25; ++frame) {
    output += menu.world.frame(0.2f);
  }
  EXPECT_GE(plinktest::occurrences(output, "Demo: "), 2u) << output;
  ASSERT_TRUE(menu.attract.demoPlaying());
  EXPECT_FALSE(appWorld().gameState->inMenu);

  input::GamepadState pad;
  menu.world.gamepads = {pad};
  menu.world.frame(0.1f);
  EXPECT_TRUE(menu.attract.demoPlaying()) << "connecting a pad is no press";
  pad.buttons[GLFW_GAMEPAD_BUTTON_Y] = GLFW_PRESS;
  menu.world.gamepads = {pad};
  menu.world.frame(0.1f);
  EXPECT_FALSE(menu.attract.demoPlaying());
  menu.expectPlayersRecord();
}

TEST(AttractMode, PressesAndAnEmptyFolderKeepTheMenuStill) {
  const plinktest::ScopedWindowSize smallWindow(80, 60);
  struct Case {
    const char* what;
    bool keptGame;
    bool keyPress;
    bool buttonPress;
  };
  for (const Case& c : {Case{"a key", true, true, false}, Case{"a button", true, false, true},
                        Case{"nothing kept", false, false, false}}) {
    SCOPED_TRACE(c.what);
    IdleMenu menu(std::string("plink-attract-still-") + (c.keptGame ? "kept" : "empty"),
                  c.keptGame ? std::optional<std::size_t>(kLongDemoSteps) : std::nullopt);
    menu.idle(20.0f);
    if (c.keyPress) {
      menu.press(GLFW_KEY_LEFT_CONTROL);  // fire: nothing in the menu
    }
    if (c.buttonPress) {
      input::GamepadState pad;
      pad.buttons[GLFW_GAMEPAD_BUTTON_Y] = GLFW_PRESS;  // no menu button
      menu.world.gamepads = {pad};
      menu.world.frame(0.0f);
      menu.world.gamepads.clear();
    }
    menu.idle(kIdleSeconds - 5.0f);
    EXPECT_FALSE(menu.attract.demoPlaying());
    menu.idle(10.0f);
    EXPECT_EQ(menu.attract.demoPlaying(), c.keptGame);
    if (c.keptGame) {
      menu.press(GLFW_KEY_LEFT_CONTROL);
      menu.world.frame(0.1f);
    }
    menu.expectPlayersRecord();
  }
}

TEST(AttractMode, AnOpenScreenOfTheMenuIsNotIdle) {
  const plinktest::ScopedWindowSize smallWindow(80, 60);
  IdleMenu menu("plink-attract-screen", kLongDemoSteps);
  bool screenOpen = true;  // the options, say, being read
  menu.attract.holdWhile([&screenOpen] { return screenOpen; });
  menu.idle(kIdleSeconds + 5.0f);
  EXPECT_FALSE(menu.attract.demoPlaying());
  // Back in the menu: its idle time starts there.
  screenOpen = false;
  menu.idle(kIdleSeconds - 5.0f);
  EXPECT_FALSE(menu.attract.demoPlaying());
  menu.idle(10.0f);
  EXPECT_TRUE(menu.attract.demoPlaying());
  menu.press(GLFW_KEY_LEFT_CONTROL);
  menu.world.frame(0.1f);
  menu.expectPlayersRecord();
}
