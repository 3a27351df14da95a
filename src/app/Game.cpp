// The run of the game, in its start-up order.
#include "app/Game.h"

// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on

#include <iostream>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/RenderScaleChoice.h"
#include "app/Resources.h"
#include "app/Usage.h"
#include "app/Window.h"
#include "core/ConsolePause.h"
#include "input/KeyCallback.h"

namespace plinkastrovenor::app {

int runGame(int argc, char** argv) {
  WindowSettings settings;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Answered before anything starts, so they work without a display.
  switch (findInformationRequest(arguments)) {
    case InformationRequest::kHelp:
      std::cout << usageText() << std::flush;
      return 0;
    case InformationRequest::kVersion:
      std::cout << versionText() << std::flush;
      return 0;
    case InformationRequest::kNone:
      break;
  }
  if (auto error = parseCommandLine(arguments, settings)) {
    core::fatalExit(std::cerr, *error);
  }
  openWindow(settings);
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const float renderScale = chooseRenderScale(settings, renderer ? renderer : "", std::cout);

  gameState = std::make_unique<game::GameState>();
  currentLevel = gameState->startNextLevel();
  initResources(renderScale);

  FrameLoop frameLoop(glfwGetTime);
  inputController = std::make_unique<input::InputController>(window, gameState.get());
  gameState->laserCooldown = 0.0f;
  glfwSetKeyCallback(window, input::keyCallback);

  frameLoop.run();

  // Every owner still holds GL objects, so all go while the context exists.
  releaseResources();
  glfwTerminate();
  return 0;
}

}  // namespace plinkastrovenor::app
