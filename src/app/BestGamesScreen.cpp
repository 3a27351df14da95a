// The table of best games as a screen of the menu.
#include "app/BestGamesScreen.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <utility>

namespace plinkastrovenor::app {

namespace {

// Scores show as the HUD counts them: whole points.
std::string wholePoints(double score) {
  // Clamping before flooring shows a negative score as 0; 1234.9 shows as 1234.
  return std::to_string(static_cast<long long>(std::floor(std::max(0.0, score))));
}

}  // namespace

ui::BestGamesPage::Row bestGamesRow(std::size_t place, const game::KeptGame& game) {
  // A zero playedOn or challengeDay means the game carries no such day, so the row shows a dash or
  // FREE PLAY instead of a date or DAILY.
  return {std::to_string(place), wholePoints(game.score), std::to_string(game.levelReached),
          game.playedOn != 0 ? game::dayText(game.playedOn) : "-",
          game.challengeDay != 0 ? "DAILY" : "FREE PLAY"};
}

BestGamesScreen::BestGamesScreen(const game::ReplayLibrary& library, std::function<game::CalendarDay()> today)
    : library_(library), today_(std::move(today)) {}

void BestGamesScreen::open(std::ostream& warnings) {
  // The day is asked for once and kept, so the table, the printed lines and view() all speak of
  // the same day, even if midnight passes while the screen is open.
  shownDay_ = today_();
  table_ = library_.bestGames(shownDay_, warnings);
  selected_ = 0;
  open_ = true;
  print();
}

void BestGamesScreen::reopen() {
  open_ = true;
  print();
}

void BestGamesScreen::print() const {
  std::ostringstream lines;
  // Standard output gives scores to two decimals, while the page built by view() cuts them to
  // whole points.
  lines << std::fixed << std::setprecision(2) << "Best games:\n";
  for (std::size_t k = 0; k < table_.rows.size(); ++k) {
    const game::KeptGame& row = table_.rows[k];
    lines << "  " << k + 1 << ". score " << row.score << ", level " << row.levelReached << ", "
          << (row.playedOn != 0 ? game::dayText(row.playedOn) : "-") << ", "
          << (row.challengeDay != 0 ? "daily" : "free play") << ": "
          << std::filesystem::path(row.path).filename().string() << "\n";
  }
  lines << "Today's challenge (" << game::dayText(shownDay_) << "): ";
  if (table_.dayBest) {
    lines << "best " << table_.dayBest->score;
  } else {
    lines << "not played yet";
  }
  std::cout << lines.str() << std::endl;
}

BestGamesScreen::Outcome BestGamesScreen::press(input::Action action) {
  if (!open_) {
    return Outcome::kNothing;
  }
  const std::size_t count = table_.rows.size();
  switch (action) {
    case input::Action::kMenuUp:
      if (count > 0) {
        // Adding count before subtracting keeps the unsigned index from wrapping below zero: with
        // 5 rows, row 0 goes to (0 + 5 - 1) % 5 = 4. The check for an empty table also avoids a
        // remainder by zero.
        selected_ = (selected_ + count - 1) % count;
      }
      return Outcome::kNothing;
    case input::Action::kMenuDown:
      if (count > 0) {
        selected_ = (selected_ + 1) % count;
      }
      return Outcome::kNothing;
    case input::Action::kMenuChoose:
      if (count == 0) {
        return Outcome::kNothing;
      }
      std::cout << "Playing best game " << selected_ + 1 << ": "
                << std::filesystem::path(table_.rows[selected_].path).filename().string() << std::endl;
      // The callback runs while the screen is still open, so a refusal leaves the table and the
      // selection as they were. With no callback set, the choice counts as accepted and the caller
      // reads it from chosen().
      if (play && !play(table_.rows[selected_])) {
        return Outcome::kNothing;
      }
      open_ = false;
      return Outcome::kPlay;
    case input::Action::kBack:
      open_ = false;
      std::cout << "Back to the menu" << std::endl;
      return Outcome::kClosed;
    default:
      return Outcome::kNothing;
  }
}

// Null when the table is empty. The pointer leads into table_, so it must not be kept across the
// next open(), which replaces the rows.
const game::KeptGame* BestGamesScreen::chosen() const {
  return selected_ < table_.rows.size() ? &table_.rows[selected_] : nullptr;
}

ui::BestGamesPage BestGamesScreen::view(const input::KeyBindings& keys, const input::LayoutKeyName& layout) const {
  ui::BestGamesPage page;
  for (std::size_t k = 0; k < table_.rows.size(); ++k) {
    page.rows.push_back(bestGamesRow(k + 1, table_.rows[k]));
  }
  page.selected = table_.rows.empty() ? 0 : selected_;
  const std::string day = game::dayText(shownDay_);
  if (table_.dayBest) {
    page.dayBestLine = "TODAY'S CHALLENGE " + day + ": BEST " + wholePoints(table_.dayBest->score) + ", LEVEL " +
                       std::to_string(table_.dayBest->levelReached);
  } else {
    page.dayBestLine = "TODAY'S CHALLENGE " + day + ": NOT PLAYED YET";
  }
  const std::string back = input::shownKeys(keys, input::Action::kBack, 1, layout) + ": BACK";
  // With no rows Enter does nothing, so only the key for going back is named.
  page.keysLine = table_.rows.empty() ? "NO GAMES KEPT YET    " + back
                                      : input::shownKeys(keys, input::Action::kMenuChoose, 1, layout) + ": WATCH    " + back;
  return page;
}

}  // namespace plinkastrovenor::app
