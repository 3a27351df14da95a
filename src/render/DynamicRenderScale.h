// The render scale that holds a frame rate: measured frame times in, the
// scale to draw the next frame at out. No GL; the frame loop feeds it.
#pragma once

#include <cstdint>

namespace plinkastrovenor::render {

// The frame rate held when the player names none.
inline constexpr float kDefaultTargetFramesPerSecond = 30.0f;

class DynamicRenderScale {
 public:
  // How long the frame times are gathered before the scale may change
  // again: every change, up or down, is followed by that long a look at
  // what it did.
  static constexpr float kDecisionSeconds = 0.5f;
  // Each step of the ladder changes the drawn area by this factor.
  static constexpr float kAreaStep = 1.1f;
  // The band that needs no change, as fractions of the target frame time:
  // slower than kLowerAbove of it lowers the scale, so that frames a little
  // slower than the mean still meet the target; faster than kRaiseBelow of
  // it raises the scale. One step up adds about a tenth to the frame time,
  // which still lands inside the band, so the scale does not swing between
  // two neighbours.
  static constexpr float kLowerAbove = 0.95f;
  static constexpr float kRaiseBelow = 0.78f;
  // A frame this many times the target lowers the scale at once, without
  // waiting for the rest of the look.
  static constexpr float kSuddenDropFactor = 2.0f;
  // The most steps one change goes down (one change up is one step): a
  // single slow frame halves the area at most.
  static constexpr int32_t kMostStepsDown = 7;

  // Holds targetFramesPerSecond (above 0; anything else holds the default)
  // with a scale between smallest and largest (largest from 0 to 1, smallest
  // lowered to it when above), starting at largest.
  DynamicRenderScale(float targetFramesPerSecond, float smallest, float largest);

  // Takes the time in seconds of the frame just drawn and returns the scale
  // to draw the next one at. Times that are not positive and finite are
  // ignored.
  float addFrame(float frameSeconds);

  // The next frame's time is left out: it holds work that is no part of
  // drawing (a level was built in it).
  void skipNextFrame() { skipNext_ = true; }

  float scale() const;
  float targetFrameSeconds() const { return targetFrameSeconds_; }
  float smallest() const { return smallest_; }
  float largest() const { return largest_; }

 private:
  void changeBy(int32_t steps);
  void startLook();

  float targetFrameSeconds_;
  float smallest_;
  float largest_;
  // Steps down the ladder from the largest scale.
  int32_t step_ = 0;
  int32_t lowestStep_ = 0;
  bool skipNext_ = false;
  // Frame time since the scale last changed (or since the start).
  float sinceChange_ = 0.0f;
  // The look since the last decision.
  float lookSeconds_ = 0.0f;
  int32_t lookFrames_ = 0;
};

}  // namespace plinkastrovenor::render
