// The whole game's resources loaded in process, as start-up loads them.
#pragma once

#include <gtest/gtest.h>

namespace plinktest {

// Level 1 from seed 5489, no audio device (the game runs silently), the
// resources of start-up, and controls that see no key held. Prints nothing.
void startWholeGame();

// Releases what startWholeGame loaded and gives levels their OS seeds back.
void stopWholeGame();

// Puts the run's render settings and frame-time lines back to a fresh
// run's, and makes its next frame one from a still camera.
void resetRenderSettings();

// Resizes the game's window and waits until X reports its new framebuffer
// size; false when it did not arrive. The game follows it at its next
// frame pass, or at once through app::followFramebufferSize.
bool resizeGameWindow(int width, int height);

// The game's window at another size for a scope (many frames drawn small
// are quick), and back at 320x240 after it.
class ScopedWindowSize {
 public:
  ScopedWindowSize(int width, int height) { EXPECT_TRUE(resizeGameWindow(width, height)); }
  ~ScopedWindowSize() { EXPECT_TRUE(resizeGameWindow(320, 240)); }
  ScopedWindowSize(const ScopedWindowSize&) = delete;
  ScopedWindowSize& operator=(const ScopedWindowSize&) = delete;
};

// A suite that shares one whole game, started before its first test and
// released after its last, as the game starts and ends once a run.
class WholeGameSuite : public testing::Test {
 protected:
  static void SetUpTestSuite() { startWholeGame(); }
  static void TearDownTestSuite() { stopWholeGame(); }
};

}  // namespace plinktest
