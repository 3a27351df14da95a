// The run of the game, in its start-up order.
#include "app/Game.h"

// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AttractMode.h"
#include "app/BestGamesScreen.h"
#include "app/ChosenReplay.h"
#include "app/DailyStart.h"
#include "app/FilePlaces.h"
#include "app/FrameLoop.h"
#include "app/GameRecording.h"
#include "app/GameStart.h"
#include "app/GamepadMappings.h"
#include "app/OptionsScreen.h"
#include "app/Options.h"
#include "app/PlayerKeys.h"
#include "app/RenderScaleChoice.h"
#include "app/ReplayCheck.h"
#include "app/Resources.h"
#include "app/Settings.h"
#include "app/SettingsWriter.h"
#include "app/Usage.h"
#include "app/Window.h"
#include "app/WindowIcon.h"
#include "app/World.h"
#include "audio/BoomBox.h"
#include "core/ConsolePause.h"
#include "core/StopSignals.h"
#include "core/WarningLines.h"
#include "game/DailyChallenge.h"
#include "game/GameState.h"
#include "game/LevelSeeds.h"
#include "game/Replay.h"
#include "game/ReplayLibrary.h"
#include "input/InputController.h"
#include "scene/GameWorld.h"
#include "input/KeyNames.h"

namespace plinkastrovenor::app {

namespace {

const char* environment(const char* name) { return std::getenv(name); }

// The launcher's render scale, the settings file over it, then the command
// line over both. Ends the run on a command line that cannot be used.
Settings gatherSettings(const CommandLineOptions& options, std::ostream& warnings) {
  Settings settings;
  applyLauncherRenderScale(environment(kLauncherRenderScaleVariable), settings, warnings);
  const std::optional<std::string> path = options.configPath ? options.configPath : defaultSettingsPath(environment);
  if (path) {
    readSettingsFile(*path, options.configPath.has_value(), settings, warnings);
  }
  if (auto error = applyCommandLine(options, settings)) {
    core::fatalExit(std::cerr, error->message + "\n" + error->help);
  }
  return settings;
}

// Where the settings are read from, and written to from the options.
std::optional<std::string> settingsPath(const CommandLineOptions& options) {
  return options.configPath ? options.configPath : defaultSettingsPath(environment);
}

// The window as the settings now ask: fullscreen or a window of their size.
void followWindowSettings(World& world) {
  const WindowSettings& wanted = world.settings.window;
  GameWindow& window = world.window;
  window.windowedPlace.width = wanted.width;
  window.windowedPlace.height = wanted.height;
  if (wanted.fullscreen != window.fullscreen) {
    toggleFullscreen(window);
  } else if (!window.fullscreen) {
    glfwSetWindowSize(window.handle, wanted.width, wanted.height);
  }
}

// The usage with the player's own keys, as the keyboard layout names them
// when there is a display to ask (the settings' warnings are for a start).
std::string helpText(const CommandLineOptions& options) {
  Settings settings;
  std::ostringstream ignored;
  const std::optional<std::string> path = options.configPath ? options.configPath : defaultSettingsPath(environment);
  if (path) {
    readSettingsFile(*path, false, settings, ignored);
  }
  const bool layoutKnown = glfwInit() == GLFW_TRUE;
  std::string text = usageText(settings.keys, layoutKnown ? input::LayoutKeyName(input::glfwLayoutKeyName) : nullptr);
  if (layoutKnown) {
    glfwTerminate();
  }
  return text;
}

}  // namespace

int runGame(int argc, char** argv) {
  const CommandLineOptions options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  // Answered before anything starts, so they work without a display.
  switch (options.request) {
    case CommandLineOptions::Request::kHelp:
      std::cout << helpText(options) << std::flush;
      return 0;
    case CommandLineOptions::Request::kVersion:
      std::cout << versionText() << std::flush;
      return 0;
    case CommandLineOptions::Request::kUsageError:
      std::cerr << "plinkastrovenor: " << options.error << "\n\n" << usageText() << std::flush;
      return kUsageExitStatus;
    case CommandLineOptions::Request::kPlay:
      break;
  }
  // A kept game is checked without a window, a display or a sound device.
  if (options.verifyPath) {
    const FilePlaces places = chooseFilePlaces(environment, builtInDataDirectory());
    return verifyReplay(*options.verifyPath, places.data, std::cout, std::cerr);
  }
  // From here on Ctrl+C, SIGTERM and SIGHUP end the run as closing the
  // window does; one that comes during the start ends it at the first frame.
  const core::StopSignals stopSignals;
  // A replay is read before anything starts: one that cannot be played ends
  // the run at once, with one line that says why.
  std::optional<game::Replay> replay;
  if (options.replayPath) {
    auto read = game::readReplayFile(*options.replayPath);
    if (const auto* error = std::get_if<std::string>(&read)) {
      std::cerr << *error << std::endl;
      return 1;
    }
    replay = std::move(std::get<game::Replay>(read));
  }
  // The run's one world; everything below is handed what it needs of it.
  World& world = processWorld();
  // A desktop start logs standard output to a file and shows standard
  // error nowhere: the settings' warnings go to both.
  core::WarningLines settingsWarnings(std::cerr, std::cout, core::alsoLogTo(STDERR_FILENO, STDOUT_FILENO));
  world.settings = gatherSettings(options, settingsWarnings);
  const Settings& settings = world.settings;
  world.renderSettings.apply(settings.comfort);
  // After every path the player named is read, as the working directory
  // may change to the data directory here.
  const FilePlaces places = chooseFilePlaces(environment, builtInDataDirectory());
  settleIn(places, std::cerr);
  // Start-up's files, read while the window opens; the models and the sky
  // take them as they are made.
  ResourceFilesAhead filesAhead = prefetchResourceFiles();
  openWindow(world.window, settings.window);
  setWindowIcon(world.window.handle, std::cerr);
  addGamepadMappings(settings.gamepadMappings, std::cerr);
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const RenderScaleStart renderScale = chooseRenderScale(settings.window, renderer ? renderer : "", std::cout);
  reportRenderTargetBudget(world.window.width, world.window.height, std::cout);

  GameStart start;
  start.volume = settings.volume;
  start.renderScale = renderScale.scale;
  start.dynamicRenderScale = renderScale.dynamic;
  start.targetFramesPerSecond = settings.window.targetFramesPerSecond;
  // The controls ask for the game's own keys; the player's bindings answer.
  start.keys = boundKeyPoll(settings.keys, [gameWindow = world.window.handle](int key) {
    return glfwGetKey(gameWindow, key) == GLFW_PRESS;
  });
  if (options.seed) {
    start.levelSeeds = game::seededLevelSeeds(*options.seed);
  }
  start.highscorePath = highscorePath(places);
  start.readAhead = &filesAhead;
  startGame(world, start);
  game::GameState& state = *world.gameState;

  // The options change the world's settings and the parts they reach, and
  // keep each change in the settings file.
  SettingsWriter settingsFile(settingsPath(options), settingsWarnings);
  const std::string rendererName = renderer ? renderer : "";
  OptionsScreen::Effects effects;
  effects.windowChanged = [&world] { followWindowSettings(world); };
  effects.renderScaleChanged = [&world, rendererName] {
    useRenderScale(world, chooseRenderScale(world.settings.window, rendererName, std::cout),
                   world.settings.window.targetFramesPerSecond);
  };
  effects.volumeChanged = [&world] { world.services->setVolumeLevels(world.settings.volume); };
  effects.comfortChanged = [&world] { world.renderSettings.apply(world.settings.comfort); };
  effects.keep = [&settingsFile](const std::vector<SettingLine>& lines) {
    for (const SettingLine& line : lines) {
      std::cout << "Option changed: " << line.name << " = " << line.value << std::endl;
    }
    settingsFile.keep(lines);
  };
  world.options = std::make_unique<OptionsScreen>(world.settings, std::move(effects));
  world.inputController->optionsChosen = [&world] {
    // The sound's own switch (M) may have muted it since the start.
    world.settings.volume.muted = world.services->volumeLevels().muted;
    world.options->open();
  };

  // Every game is kept as a replay, unless one is being played back; the
  // best of them plays behind the menu while nobody plays, and the table of
  // best games is read from them.
  game::ReplayLibrary replays(replayFolder(places));
  world.bestGames = std::make_unique<BestGamesScreen>(replays, [] { return game::utcToday(); });

  FrameLoop frameLoop(world, glfwGetTime);
  frameLoop.stopOn(&stopSignals);
  PlayerKeys playerKeys(world);
  playerKeys.attach();

  std::unique_ptr<GameRecorder> recorder;
  std::unique_ptr<AttractMode> attractMode;
  std::unique_ptr<ChosenReplay> chosenReplay;
  std::unique_ptr<ReplayPlayer> player;
  if (replay) {
    player = std::make_unique<ReplayPlayer>(state, std::move(*replay));
    player->watchFrom(frameLoop);
  } else {
    recorder = std::make_unique<GameRecorder>(state, replays, options.seed);
    attractMode = std::make_unique<AttractMode>(state, *world.services, *world.playerCommands, replays, *recorder);
    chosenReplay = std::make_unique<ChosenReplay>(state, *world.playerCommands, *attractMode);
    playerKeys.offerPressesTo([&attractMode] { return attractMode->takeKeyPress(); });
    attractMode->holdWhile([&world] { return menuScreenOpen(world); });
    frameLoop.watchGames(chosenReplay.get());
    world.inputController->dailyChallengeChosen = [&state, &replays] {
      setDailyChallenge(state, replays, game::utcToday());
    };
    world.inputController->bestGamesChosen = [&world] { world.bestGames->open(std::cerr); };
    // A game chosen from the table plays in the window; its end brings the
    // table back.
    world.bestGames->play = [&world, &chosenReplay](const game::KeptGame& game) {
      return chosenReplay->play(game.path, [&world] { world.bestGames->reopen(); });
    };
    // --daily: the day's challenge starts at once, the menu after it.
    if (options.daily) {
      setDailyChallenge(state, replays, game::utcToday());
      state.startRequested = true;
    }
  }

  frameLoop.run();
  const int stoppedBy = stopSignals.caught();
  if (stoppedBy != 0) {
    std::cout << "Quitting: " << core::StopSignals::name(stoppedBy) << " received" << std::endl;
  }
  frameLoop.watchGames(nullptr);
  playerKeys.offerPressesTo(nullptr);
  world.inputController->optionsChosen = nullptr;
  world.inputController->dailyChallengeChosen = nullptr;
  world.inputController->bestGamesChosen = nullptr;
  if (world.bestGames) {
    world.bestGames->play = nullptr;
  }
  chosenReplay.reset();
  attractMode.reset();
  player.reset();
  recorder.reset();

  // Every owner still holds GL objects, so all go while the context exists.
  world.releaseGame();
  glfwTerminate();
  return stoppedBy != 0 ? core::StopSignals::exitStatus(stoppedBy) : 0;
}

}  // namespace plinkastrovenor::app
