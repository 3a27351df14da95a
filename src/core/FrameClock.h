// The frame clock: turns readings of a seconds clock into frame times.
#pragma once

#include <functional>

namespace plinkastrovenor::core {

class FrameClock {
 public:
  // Seconds since some fixed start; the game reads GLFW's timer, tests a
  // scripted clock.
  using Reading = std::function<double()>;

  // Takes the first reading here, so the first frame time runs from now.
  explicit FrameClock(Reading reading);

  // Seconds since the previous call (or since construction).
  float takeFrameTime();

 private:
  Reading reading_;
  double previousReading_;
};

}  // namespace plinkastrovenor::core
