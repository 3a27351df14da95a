// The menu's OPTIONS screen: pages of settings the player changes with the
// menu's keys or a gamepad, each change acting at once and kept in the
// settings file. It reads the presses of the step's command; only binding a
// key takes the raw key from the window's key handler.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "app/SettingsWriter.h"
#include "input/Action.h"
#include "input/KeyNames.h"
#include "ui/OptionsPage.h"

namespace plinkastrovenor::app {

class OptionsScreen {
 public:
  // What a change does to the running game besides the settings; each may
  // be empty (the tests leave out what they do not watch).
  struct Effects {
    std::function<void()> windowChanged;       // fullscreen or window size
    std::function<void()> renderScaleChanged;
    std::function<void()> volumeChanged;
    std::function<void()> comfortChanged;
    // Writes the changed lines into the settings file.
    std::function<void(const std::vector<SettingLine>&)> keep;
  };

  enum class Page { kPages, kDisplay, kSound, kComfort, kControls };

  // Changes the settings, which must outlive the screen.
  OptionsScreen(Settings& settings, Effects effects);

  bool isOpen() const { return open_; }
  // Opens on the list of pages, its first row selected.
  void open();
  Page page() const { return page_; }

  // One press of the step's command: Up and Down choose a row, Left and
  // Right change its value, Enter opens a page, switches a value or asks
  // for a key, Escape (back) returns to the pages and from there to the
  // menu. Other presses do nothing.
  void press(input::Action action);

  // Whether a row of the Controls page waits for the key to bind.
  bool waitsForKey() const { return waitingFor_ >= 0; }
  // The key the player pressed while the row waits, from the window's key
  // handler: bound to the row's action (besides its keys), unless it is
  // Escape (which only stops the waiting) or would leave no key to go back
  // with. Returns whether the key was taken.
  bool takeKey(int glfwKey);

  // What the screen shows now, key names as the layout has them.
  ui::OptionsPage view(const input::LayoutKeyName& layout = input::glfwLayoutKeyName) const;

  // The window sizes the Display page offers, smallest first.
  static const std::vector<std::pair<int32_t, int32_t>>& windowSizes();

 private:
  struct Row;
  std::vector<Row> rows() const;
  // Changes the selected row's value one step in the direction; `round`
  // (Enter) goes from the last value to the first where Left and Right stop.
  void change(int direction, bool round);
  void keep(std::vector<SettingLine> lines);
  void leavePage();

  Settings& settings_;
  Effects effects_;
  bool open_ = false;
  Page page_ = Page::kPages;
  std::size_t selected_ = 0;
  int waitingFor_ = -1;  // the action whose key is awaited, -1 for none
  std::string notice_;   // what the last press did, shown under the rows
};

}  // namespace plinkastrovenor::app
