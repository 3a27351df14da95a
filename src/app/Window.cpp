// Window and context creation.
#include "app/Window.h"

// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/Options.h"
#include "core/ConsolePause.h"

namespace plinkastrovenor::app {

namespace {

// GL 4.3 promises render targets and viewports of 16384 pixels a side
// (kLargestWindowSide), not more, and the render targets are as large as the
// window. Larger sides also overflow X's 16-bit window geometry: 2147483647
// crashed inside Mesa's first XPutImage and 100000 ended the process through
// Xlib's error handler.
bool isPossibleWindowSize(int32_t width, int32_t height) {
  return width > 0 && height > 0 && width <= kLargestWindowSide && height <= kLargestWindowSide;
}

// GLFW's own words for its last failure, or a stand-in when it has none.
std::string glfwReason() {
  const char* description = nullptr;
  glfwGetError(&description);
  return description ? description : "no reason given";
}

void GLAPIENTRY debugMessageCallback(GLenum, GLenum, GLuint, GLenum, GLsizei, const GLchar*,
                                     const void*) {
  // Driver messages are requested (debug context) but deliberately ignored.
}

// The X window class that desktops match with the desktop entry's
// StartupWMClass, so docks show the game's icon.
void setClassHints() {
  glfwWindowHintString(GLFW_X11_CLASS_NAME, "plinkastrovenor");
  glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "plinkastrovenor");
}

void setContextHints() {
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
}

// Ends the run at once when the display is gone: no pause (there is no
// window to come back to) and no destructors, whose GL calls would go to a
// context that no longer exists. Everything worth keeping is already written
// (the highscore record goes out as it is made).
[[noreturn]] void endWithLostDisplay(const std::string& reason) {
  std::cout.flush();
  std::cerr << "ERROR: Lost the display: " << reason << std::endl;
  std::fflush(nullptr);
  std::_Exit(1);
}

// Xlib's own handlers print several lines and end the process with exit(),
// whose handlers then release the process-wide resources from under the
// driver.
int onConnectionLost(Display*) { endWithLostDisplay("the connection to the X server broke."); }

// With our window destroyed by another client every later request on it
// fails; Xlib's default would end the process the same way.
int onRequestFailed(Display* display, XErrorEvent* event) {
  char text[128] = "";
  XGetErrorText(display, event->error_code, text, sizeof text);
  endWithLostDisplay(std::string("the X server refused a request on the game's window (") + text + ").");
}

// Makes the context current and loads GL; false when GLEW cannot start.
bool loadGl(GLFWwindow* window) {
  glfwMakeContextCurrent(window);
  glewExperimental = GL_TRUE;
  if (glewInit() != GLEW_OK) {
    return false;
  }
  // glewInit may leave a harmless GL_INVALID_ENUM behind on core contexts.
  glGetError();
  glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
  glDebugMessageCallback(debugMessageCallback, nullptr);
  return true;
}

}  // namespace

void openWindow(GameWindow& window, const WindowSettings& settings) {
  window.width = settings.width;
  window.height = settings.height;
  window.fullscreen = settings.fullscreen;
  window.windowedPlace = WindowedPlace{0, 0, settings.width, settings.height, false};

  if (!glfwInit()) {
    core::fatalExit(std::cerr, "ERROR: Could not init glfw\n" + glfwReason());
  }
  setContextHints();
  setClassHints();

  GLFWmonitor* monitor = nullptr;
  if (window.fullscreen) {
    monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (mode) {
      window.width = mode->width;
      window.height = mode->height;
    }
    glfwWindowHint(GLFW_REFRESH_RATE, 60);
  }

  // GLFW asserts on negative sizes instead of failing, and oversized ones
  // bring down the driver, so a size no window can have is turned away here
  // with the same message and a line that says why.
  const std::string size = std::to_string(window.width) + "x" + std::to_string(window.height);
  if (!isPossibleWindowSize(window.width, window.height)) {
    glfwTerminate();
    core::fatalExit(std::cerr, "ERROR: Could not open window\nCould not open a " + size +
                                   " window: each side must be 1 to " + std::to_string(kLargestWindowSide) +
                                   " pixels.");
  }
  window.handle = glfwCreateWindow(window.width, window.height, "Plinkastrovenor", monitor, nullptr);
  if (!window.handle) {
    const std::string reason = glfwReason();
    glfwTerminate();
    core::fatalExit(std::cerr, "ERROR: Could not open window\nCould not open a " + size +
                                   " window with OpenGL 4.3 (core profile): " + reason);
  }
  if (!loadGl(window.handle)) {
    glfwTerminate();
    core::fatalExit(std::cerr, "ERROR: Could not load glew.");
  }
  // Installed only now: GLFW sets its own error handler around window and
  // context creation and puts Xlib's default back afterwards.
  XSetIOErrorHandler(onConnectionLost);
  XSetErrorHandler(onRequestFailed);
}

void toggleFullscreen(GameWindow& window) {
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
  if (!mode) {
    std::cerr << "[Window] No monitor to go fullscreen on" << std::endl;
    return;
  }
  if (!glfwGetWindowMonitor(window.handle)) {
    int x = 0, y = 0, width = 0, height = 0;
    glfwGetWindowPos(window.handle, &x, &y);
    glfwGetWindowSize(window.handle, &width, &height);
    window.windowedPlace = WindowedPlace{x, y, width, height, true};
    glfwSetWindowMonitor(window.handle, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    window.fullscreen = true;
    std::cout << "Fullscreen " << mode->width << "x" << mode->height << std::endl;
    return;
  }
  WindowedPlace place = window.windowedPlace;
  if (!isPossibleWindowSize(place.width, place.height) || place.width >= mode->width ||
      place.height >= mode->height) {
    place.width = mode->width * 3 / 4;
    place.height = mode->height * 3 / 4;
  }
  if (!place.placed) {
    place.x = (mode->width - place.width) / 2;
    place.y = (mode->height - place.height) / 2;
  }
  glfwSetWindowMonitor(window.handle, nullptr, place.x, place.y, place.width, place.height, GLFW_DONT_CARE);
  window.fullscreen = false;
  std::cout << "Window " << place.width << "x" << place.height << std::endl;
}

bool openHiddenWindow(GameWindow& window, int32_t width, int32_t height) {
  if (!glfwInit()) {
    return false;
  }
  setContextHints();
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  window.width = width;
  window.height = height;
  window.fullscreen = false;
  window.handle = glfwCreateWindow(width, height, "Plinkastrovenor", nullptr, nullptr);
  return window.handle && loadGl(window.handle);
}

}  // namespace plinkastrovenor::app
