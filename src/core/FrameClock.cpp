// Frame times in single precision, as every per-frame update takes them.
#include "core/FrameClock.h"

#include <utility>

namespace plinkastrovenor::core {

FrameClock::FrameClock(Reading reading) : reading_(std::move(reading)), previousReading_(reading_()) {}

float FrameClock::takeFrameTime() {
  // NOTE: single precision on purpose. Every per-frame update, the score
  // rule and the frame-time line take a float dt, and the game's figures
  // (printed frame times, scores) are defined on a reading rounded to float
  // first. The cost is resolution late in a long session: at 2^16 s (18
  // hours) a float reading steps by 8 ms, so dt comes in 8 ms steps.
  const float reading = static_cast<float>(reading_());
  const float dt = static_cast<float>(reading - previousReading_);
  previousReading_ = reading;
  return dt;
}

}  // namespace plinkastrovenor::core
