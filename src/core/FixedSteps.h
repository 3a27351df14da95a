// Turns the real time between displayed frames into whole simulation steps
// of a fixed length, the way "fix your timestep" loops do: the world then
// plays the same at any frame rate.
#pragma once

namespace plinkastrovenor::core {

class FixedSteps {
 public:
  // stepSeconds: the length of one step. maxBacklogSeconds: the most game
  // time a frame may catch up; real time beyond it is dropped, so a frame
  // that took long slows the game down instead of letting it jump ahead.
  FixedSteps(double stepSeconds, double maxBacklogSeconds);

  // Adds the real time that passed since the last frame.
  void add(double seconds);
  // Whether a whole step's time is waiting to be simulated.
  bool stepDue() const;
  // Takes one step's time off the backlog.
  void consumeStep();
  // How far the display stands between the last step and the next one, 0
  // to 1: the share of a step that the backlog holds.
  float blend() const;

  double stepSeconds() const { return stepSeconds_; }

 private:
  double stepSeconds_;
  double maxBacklogSeconds_;
  double backlog_ = 0.0;
};

}  // namespace plinkastrovenor::core
