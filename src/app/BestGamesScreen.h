// The menu's BEST GAMES screen: the table of the best kept games and the
// best of today's challenge. Up and Down choose a game, Enter plays its
// replay, Escape goes back to the menu. It reads the presses of the step's
// command; the table is read from the replay folder when the screen opens.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "game/DailyChallenge.h"
#include "game/ReplayLibrary.h"
#include "input/Action.h"
#include "input/KeyBindings.h"
#include "input/KeyNames.h"
#include "ui/BestGamesPage.h"

namespace plinkastrovenor::app {

class BestGamesScreen {
 public:
  // What a press asks of the game.
  enum class Outcome { kNothing, kPlay, kClosed };

  // Reads the library, which must outlive the screen; `today` gives the
  // day of the challenge whose best is shown.
  BestGamesScreen(const game::ReplayLibrary& library, std::function<game::CalendarDay()> today);

  bool isOpen() const { return open_; }
  // Reads the table afresh (a file that cannot be read costs one line on
  // warnings) and opens on its first row.
  void open(std::ostream& warnings);
  // Opens again on the table read before, the row chosen last selected:
  // after a replay chosen from it.
  void reopen();

  // One press: Up and Down choose a row, Enter plays its game (kPlay:
  // chosen() names it, and `play` is asked to play it; the screen stays
  // open when it cannot), Escape closes the screen (kClosed).
  Outcome press(input::Action action);

  // Plays a kept game chosen from the table; true when it plays. Empty:
  // the choice is only noted.
  std::function<bool(const game::KeptGame&)> play;

  // The game chosen with Enter.
  const game::KeptGame* chosen() const;

  // What the screen shows; its line of keys names the player's keys for
  // watching and going back, as the layout types them.
  ui::BestGamesPage view(const input::KeyBindings& keys,
                         const input::LayoutKeyName& layout = input::glfwLayoutKeyName) const;

 private:
  // The table on standard output, as the screen shows it.
  void print() const;

  const game::ReplayLibrary& library_;
  std::function<game::CalendarDay()> today_;
  game::BestGames table_;
  game::CalendarDay shownDay_ = 0;
  bool open_ = false;
  std::size_t selected_ = 0;
};

// The table's text for a kept game at a place counted from 1.
ui::BestGamesPage::Row bestGamesRow(std::size_t place, const game::KeptGame& game);

}  // namespace plinkastrovenor::app
