// An observer that stands in front of others (the attract mode before the
// recorder, a chosen replay before the attract mode) and hands each moment
// of a game to whichever of them has the game now.
#pragma once

#include <cstdint>

#include "app/GameObserver.h"

namespace plinkastrovenor::app {

class ObserverInFront : public GameObserver {
 public:
  void gameStarting() override { current().gameStarting(); }
  uint32_t levelSeed(uint32_t offered) override { return current().levelSeed(offered); }
  void stepStarting(input::StepCommand& command) override { current().stepStarting(command); }
  void gameLost() override { current().gameLost(); }
  void gameLeft() override { current().gameLeft(); }

 protected:
  // The observer that has the game now: the one played in front, or the
  // one behind.
  virtual GameObserver& current() = 0;
};

}  // namespace plinkastrovenor::app
