// Entry point of the GL tests: one hidden window with a 4.3 core context for
// the whole binary, on the X display the test command provides (Xvfb with
// Mesa's software renderer on machines without a GPU). ctest runs each test
// in a process of its own; listing the tests needs no display.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <iostream>

#include "AppWorld.h"
#include "app/Window.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) {
    return RUN_ALL_TESTS();
  }
  plinkastrovenor::app::GameWindow& window = plinktest::appWorld().window;
  if (!plinkastrovenor::app::openHiddenWindow(window, 320, 240)) {
    std::cerr << "GL tests need an X display with OpenGL 4.3 (run them through scripts/test.sh)"
              << std::endl;
    return 1;
  }
  const int status = RUN_ALL_TESTS();
  glfwDestroyWindow(window.handle);
  glfwTerminate();
  return status;
}
