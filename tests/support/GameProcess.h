// The real game running as a child process, for end-to-end tests: its output
// is collected as it arrives, and keys reach its window through xdotool.
#pragma once

#include <string>

#include "ChildProcess.h"

namespace plinktest {

class GameProcess : public ChildProcess {
 public:
  using ChildProcess::ChildProcess;

  // xdotool on the game's window: "key Escape", "keydown shift", ...
  bool xdotool(const std::string& command);
  // xdotool with a command that takes a window as its last word, applied to
  // the game's window: "windowkill", "windowclose", ...
  bool onWindow(const std::string& command);
  // Saves a picture of the game's window (as the X server shows it) to a
  // PNG file; true on success.
  bool screenshot(const std::string& pngPath);
  // Quits with Escape from wherever the game stands, as its lines tell:
  // in play Escape pauses, paused it leaves for the menu, in the menu it
  // quits (and behind an idle menu it first ends the kept game playing
  // there). Returns the exit status (see waitForExit).
  int quitWithEscape(double timeoutSeconds = 30.0);
};

// Whether the text (a game's standard error) holds a report of
// AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer; only
// sanitizer builds ever write one.
bool hasSanitizerReport(const std::string& text);

// Copies the built run directory (executable, Shader/, Resources/) into a
// fresh temporary directory, so a test may break files without harm.
// Returns the directory; the caller removes it.
std::string copyRunDirectory(const std::string& name);

}  // namespace plinktest
