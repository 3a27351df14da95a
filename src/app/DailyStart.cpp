// The day's challenge and its best so far.
#include "app/DailyStart.h"

#include <iomanip>
#include <iostream>
#include <sstream>

namespace plinkastrovenor::app {

void setDailyChallenge(game::GameState& state, const game::ReplayLibrary& library, game::CalendarDay day) {
  // A replay that cannot be read was warned about where the table shows.
  std::ostringstream quiet;
  const game::BestGames table = library.bestGames(day, quiet);
  state.challengeDay = day;
  state.dayBest = table.dayBest ? table.dayBest->score : 0.0;
  std::ostringstream line;
  line << "Daily challenge " << game::dayText(day) << " (course " << game::dailyCourse(day) << ", best "
       << std::fixed << std::setprecision(2) << state.dayBest << ")";
  std::cout << line.str() << std::endl;
}

}  // namespace plinkastrovenor::app
