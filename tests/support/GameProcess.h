// The real game running as a child process, for end-to-end tests: its output
// is collected as it arrives, and keys reach its window through xdotool.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace plinktest {

class GameProcess {
 public:
  // Starts the program in workingDirectory with standard input closed.
  GameProcess(const std::string& program, const std::vector<std::string>& arguments,
              const std::string& workingDirectory,
              const std::map<std::string, std::string>& environment = {});
  ~GameProcess();  // kills the game if it still runs
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Waits until standard output holds text (after its first `from`
  // characters); true when it arrived in time.
  bool waitForOutput(const std::string& text, double timeoutSeconds = 30.0, size_t from = 0);
  // Waits for the process to end; returns its exit status, or -1 after a
  // signal or time-out (then it is killed).
  int waitForExit(double timeoutSeconds = 30.0);

  // xdotool on the game's window: "key Escape", "keydown shift", ...
  bool xdotool(const std::string& command);
  // xdotool with a command that takes a window as its last word, applied to
  // the game's window: "windowkill", "windowclose", ...
  bool onWindow(const std::string& command);
  // Saves a picture of the game's window (as the X server shows it) to a
  // PNG file; true on success.
  bool screenshot(const std::string& pngPath);

  // Sends a signal to the game.
  void sendSignal(int number);

  const std::string& out();
  const std::string& err();
  int signal() const { return signal_; }

 private:
  void drain(int timeoutMilliseconds);

  pid_t pid_ = -1;
  int outFd_ = -1;
  int errFd_ = -1;
  std::string out_;
  std::string err_;
  int exitStatus_ = -1;
  int signal_ = 0;
  bool exited_ = false;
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
