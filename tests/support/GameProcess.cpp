// The game's window found by its process id, through xdotool.
#include "GameProcess.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace plinktest {

namespace {

// Shell words that put the id of the process's mapped window into $w.
std::string findWindow(pid_t pid) {
  return "w=$(timeout 20 xdotool search --sync --onlyvisible --pid " + std::to_string(pid) +
         " 2>/dev/null | tail -n 1) && [ -n \"$w\" ]";
}

}  // namespace

bool GameProcess::xdotool(const std::string& command) {
  // Without a window manager, keys go to the focused window (or the one
  // under the pointer) only, so the game's window gets the focus first.
  const std::string focus = findWindow(pid()) + " && xdotool windowfocus \"$w\"";
  const std::string line = "(" + focus + ") >/dev/null 2>&1; xdotool " + command + " >/dev/null 2>&1";
  return std::system(line.c_str()) == 0;
}

bool GameProcess::onWindow(const std::string& command) {
  const std::string line = "(" + findWindow(pid()) + " && xdotool " + command + " \"$w\") >/dev/null 2>&1";
  return std::system(line.c_str()) == 0;
}

bool GameProcess::screenshot(const std::string& pngPath) {
  const std::string line =
      "(" + findWindow(pid()) + " && import -window \"$w\" 'png:" + pngPath + "') >/dev/null 2>&1";
  return std::system(line.c_str()) == 0;
}

int GameProcess::quitWithEscape(double timeoutSeconds) {
  // The last line that changed where the game stands.
  const std::string& text = out();
  struct Mark {
    const char* line;
    int escapes;  // presses from there to quitting
  };
  const Mark marks[] = {{"Handling menu entry 0\n", 3}, {"Game resumed\n", 3},     {"Game paused", 2},
                        {"Game left for the menu\n", 1}, {"You lost.\n", 1},     {"Demo ended\n", 1}};
  int escapes = 1;
  size_t latest = 0;
  for (const Mark& mark : marks) {
    const size_t at = text.rfind(mark.line);
    if (at != std::string::npos && at + 1 > latest) {
      latest = at + 1;
      escapes = mark.escapes;
    }
  }
  // A kept game playing behind an idle menu ends at the first press and
  // leaves the menu.
  const size_t demo = text.rfind("Demo: ");
  const size_t demoEnded = text.rfind("Demo ended\n");
  if (demo != std::string::npos && (demoEnded == std::string::npos || demoEnded < demo)) {
    const size_t from = out().size();
    if (xdotool("key Escape")) {
      waitForOutput("Demo ended\n", timeoutSeconds, from);
    }
    escapes = 1;
  }
  const char* const answers[] = {"Game left for the menu\n", "Game paused"};
  for (; escapes > 1; --escapes) {
    const size_t from = out().size();
    if (!xdotool("key Escape") || !waitForOutput(answers[escapes - 2], timeoutSeconds, from)) {
      break;
    }
  }
  xdotool("key Escape");
  return waitForExit(timeoutSeconds);
}

bool hasSanitizerReport(const std::string& text) {
  return text.find("Sanitizer") != std::string::npos || text.find("runtime error:") != std::string::npos;
}

std::string copyRunDirectory(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path source = PLINK_RUN_DIR;
  const fs::path target =
      fs::temp_directory_path() / ("plink-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(target);
  fs::create_directories(target);
  fs::copy(PLINK_EXECUTABLE, target / "plinkastrovenor");
  // Shader/ is a link in the build; the copy gets real files to break.
  fs::copy(fs::canonical(source / "Shader"), target / "Shader", fs::copy_options::recursive);
  if (fs::exists(source / "Resources")) {
    fs::copy(source / "Resources", target / "Resources", fs::copy_options::recursive);
  }
  return target.string();
}

}  // namespace plinktest
