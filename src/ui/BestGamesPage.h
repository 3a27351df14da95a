// What the table of best games shows: the game fills it in, the HUD draws
// it column by column.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace plinkastrovenor::ui {

struct BestGamesPage {
  // One game: its place, score, level reached, day and kind, as text.
  struct Row {
    std::string rank;
    std::string score;
    std::string level;
    std::string day;
    std::string kind;  // "FREE PLAY" or "DAILY"
  };
  std::string title = "BEST GAMES";
  Row heading{"#", "SCORE", "LEVEL", "DATE", "GAME"};
  std::vector<Row> rows;
  // The selected row; rows.size() when there is none to choose.
  std::size_t selected = 0;
  // The best game of today's challenge, or that it has not been played.
  std::string dayBestLine;
  // The keys that work the table.
  std::string keysLine;
};

}  // namespace plinkastrovenor::ui
