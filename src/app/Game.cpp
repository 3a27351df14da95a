// The run of the game, in its start-up order.
#include "app/Game.h"

// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/GamepadMappings.h"
#include "app/Options.h"
#include "app/PlayerKeys.h"
#include "app/RenderScaleChoice.h"
#include "app/Resources.h"
#include "app/FrameLoop.h"
#include "app/GameRecording.h"
#include "app/Settings.h"
#include "app/Usage.h"
#include "app/Window.h"
#include "app/WindowIcon.h"
#include "core/ConsolePause.h"
#include "game/LevelSeeds.h"
#include "game/Replay.h"
#include "game/ReplayLibrary.h"

namespace plinkastrovenor::app {

namespace {

const char* environment(const char* name) { return std::getenv(name); }

// The launcher's render scale, the settings file over it, then the command
// line over both. Ends the run on a command line that cannot be used.
Settings gatherSettings(const CommandLineOptions& options) {
  Settings settings;
  applyLauncherRenderScale(environment(kLauncherRenderScaleVariable), settings, std::cerr);
  const std::optional<std::string> path = options.configPath ? options.configPath : defaultSettingsPath(environment);
  if (path) {
    readSettingsFile(*path, options.configPath.has_value(), settings, std::cerr);
  }
  if (auto error = applyCommandLine(options, settings)) {
    core::fatalExit(std::cerr, error->message + "\n" + error->help);
  }
  return settings;
}

}  // namespace

int runGame(int argc, char** argv) {
  const CommandLineOptions options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  // Answered before anything starts, so they work without a display.
  switch (options.request) {
    case CommandLineOptions::Request::kHelp:
      std::cout << usageText() << std::flush;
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
  if (options.seed) {
    game::levelSeedSource = game::seededLevelSeeds(*options.seed);
  }
  const Settings settings = gatherSettings(options);
  prefetchResourceFiles();
  openWindow(settings.window);
  setWindowIcon(window, std::cerr);
  addGamepadMappings(settings.gamepadMappings, std::cerr);
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const float renderScale = chooseRenderScale(settings.window, renderer ? renderer : "", std::cout);

  gameState = std::make_unique<game::GameState>(settings.volume);
  currentLevel = gameState->startNextLevel();
  initResources(renderScale);

  FrameLoop frameLoop(glfwGetTime);
  // The controls ask for the game's own keys; the player's bindings answer.
  inputController = std::make_unique<input::InputController>(
      window, gameState.get(),
      boundKeyPoll(settings.keys, [](int key) { return glfwGetKey(window, key) == GLFW_PRESS; }));
  gameState->laserCooldown = 0.0f;
  PlayerKeys playerKeys(settings.keys, *gameState);
  playerKeys.attach(window);

  // Every game is kept as a replay, unless one is being played back.
  game::ReplayLibrary replays;
  std::unique_ptr<GameRecorder> recorder;
  std::unique_ptr<ReplayPlayer> player;
  if (replay) {
    player = std::make_unique<ReplayPlayer>(std::move(*replay));
    inputController = std::make_unique<input::InputController>(
        window, gameState.get(), [&player](int key) { return player->holds(key); },
        [] { return std::vector<input::GamepadState>{}; });
    // A game played back is no new game: it adds no highscore record.
    gameState->highscoreFile.reset();
    gameState->startRequested = true;
    frameLoop.watchGames(player.get());
  } else {
    recorder = std::make_unique<GameRecorder>(replays, options.seed);
    frameLoop.watchGames(recorder.get());
  }

  frameLoop.run();
  frameLoop.watchGames(nullptr);

  // Every owner still holds GL objects, so all go while the context exists.
  releaseResources();
  glfwTerminate();
  return 0;
}

}  // namespace plinkastrovenor::app
