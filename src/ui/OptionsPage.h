// What one page of the options screen shows: the game fills it in, the HUD
// draws it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace plinkastrovenor::ui {

struct OptionsPage {
  struct Row {
    std::string name;
    std::string value;  // empty for a row that opens a page or acts
  };
  std::string title;
  std::vector<Row> rows;
  std::size_t selected = 0;
  // Under the rows: the keys that work the page, or what just happened.
  std::string keysLine;
};

}  // namespace plinkastrovenor::ui
