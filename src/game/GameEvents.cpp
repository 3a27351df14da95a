// The events of a pass, applied in their order.
#include "game/GameEvents.h"

#include <iostream>
#include <utility>

#include "game/Rules.h"

namespace plinkastrovenor::game {

void GameEvents::report(std::string line) { entries_.push_back({true, GameEvent::kShipStruck, std::move(line)}); }

void GameEvents::add(GameEvent event) { entries_.push_back({false, event, {}}); }

void GameEvents::apply(GameState& state, GameServices& services) {
  // A rule never adds events, so the list stays as it is while it is walked.
  for (const Entry& entry : entries_) {
    if (entry.isLine) {
      std::cout << entry.line << std::endl;
    } else {
      game::apply(state, entry.event, services);
    }
  }
  entries_.clear();
}

}  // namespace plinkastrovenor::game
