// Setting the next game on the daily challenge: the menu's DAILY CHALLENGE
// entry and --daily.
#pragma once

#include "game/DailyChallenge.h"
#include "game/GameState.h"
#include "game/ReplayLibrary.h"

namespace plinkastrovenor::app {

// The next game plays the challenge of the day, for the best of that day's
// kept games (0 when there is none); prints the day and its course.
void setDailyChallenge(game::GameState& state, const game::ReplayLibrary& library, game::CalendarDay day);

}  // namespace plinkastrovenor::app
