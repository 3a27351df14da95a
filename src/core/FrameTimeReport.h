// The frame loop's diagnostic output that F2 switches: a frame-time line on
// standard output now and then, with the spread of the frame times since
// F2 switched the lines on.
#pragma once

#include "core/FrameTimeStatistics.h"

namespace plinkastrovenor::core {

struct FrameTimeReport {
  bool printing = false;
  float untilNextLine = 0.0f;  // seconds until the next line
  // Every frame since the lines were switched on.
  FrameTimeStatistics sinceSwitchedOn;
  bool counting = false;  // whether sinceSwitchedOn runs (printing, as last seen)
};

}  // namespace plinkastrovenor::core
