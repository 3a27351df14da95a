// The frame loop's diagnostic output that F2 switches: a frame-time line on
// standard output now and then.
#pragma once

namespace plinkastrovenor::core {

struct FrameTimeReport {
  bool printing = false;
  float untilNextLine = 0.0f;  // seconds until the next line
};

}  // namespace plinkastrovenor::core
