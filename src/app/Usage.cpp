// The usage summary mirrors the README and the manual page; keep the three
// in step when a control or a file changes.
#include "app/Usage.h"

#ifndef PLINK_VERSION
// Used only when the build defines no version. A definition from the build has to be a string,
// quotes included, since versionText joins it to the name.
#define PLINK_VERSION "unknown"
#endif

namespace plinkastrovenor::app {

namespace {

using input::Action;

// The keys of the action in the console's words, joined by ", ".
std::string keysOf(const input::KeyBindings& keys, Action action, const input::LayoutKeyName& layout) {
  std::string named;
  // Keys come in their bound order, and the separator goes in only once something has been named,
  // so one key stands alone and two read "A, B".
  for (const int key : keys.keys(action)) {
    named += (named.empty() ? "" : ", ") + input::consoleKeyName(key, layout);
  }
  return named.empty() ? "(none)" : named;
}

// The four steering actions' keys, one set after another: "W A S D, Up Left
// Down Right".
std::string steeringKeys(const input::KeyBindings& keys, const input::LayoutKeyName& layout) {
  // This order is the one printed within each set: up, left, down, right, which gives "W A S D".
  const Action steering[] = {Action::kSteerUp, Action::kSteerLeft, Action::kSteerDown, Action::kSteerRight};
  std::string named;
  // Round k gathers the k-th key of each steering action. The loop has no bound of its own: it
  // ends at the first k for which no action has a key left. With the keys in the example above,
  // round 0 gives "W A S D", round 1 "Up Left Down Right", and round 2 is empty and stops it.
  for (size_t k = 0;; ++k) {
    std::string set;
    for (const Action action : steering) {
      // The actions may have different numbers of keys, so one that has run out is left out of the
      // set. If only steering up has a second key, the second set is that key alone.
      if (k < keys.keys(action).size()) {
        set += (set.empty() ? "" : " ") + input::consoleKeyName(keys.keys(action)[k], layout);
      }
    }
    if (set.empty()) {
      break;
    }
    named += (named.empty() ? "" : ", ") + set;
  }
  // With no steering key bound at all, the first round already ends the loop and leaves named
  // empty.
  return named.empty() ? "(none)" : named;
}

// One row of the controls table: keys, gamepad, what it does. Keys too long
// for their column get a line of their own.
std::string row(const std::string& keyText, const std::string& pad, const std::string& what) {
  // With the two blanks that open the line, the gamepad text starts after 24 characters and the
  // description after 46. The fixed lines in usageText and the continuation lines in controlRows
  // are spaced by hand to match, so a new width here means changing those too.
  constexpr size_t kKeyColumn = 22;
  constexpr size_t kPadColumn = 22;
  std::string line = "  " + keyText;
  // A text of 21 characters still leaves one blank before the gamepad column; 22 would leave none
  // and goes on its own line. "W A S D, Up Left Down Right" has 27, so the next line starts with
  // 24 blanks and then the gamepad text.
  if (keyText.size() >= kKeyColumn) {
    line += "\n  ";
    line += std::string(kKeyColumn, ' ');
  } else {
    line += std::string(kKeyColumn - keyText.size(), ' ');
  }
  // Gamepad text that fills its column still gets one blank: "right trigger/shoulder" has 22
  // characters, so its description starts one place further right than the others. "left stick,
  // D-pad" has 17 and gets 5 blanks.
  return line + pad + std::string(pad.size() < kPadColumn ? kPadColumn - pad.size() : 1, ' ') + what + "\n";
}

std::string controlRows(const input::KeyBindings& keys, const input::LayoutKeyName& layout) {
  // Each row asks the bindings for its keys, so a changed key shows up here without an edit. A
  // description too long for one line continues either inside its own text, with the 46 blanks
  // typed out, or as a further row with empty keys and gamepad text, which row pads to the same
  // place. Alt+Enter is written out by hand because it is not read from the bindings.
  return row(keysOf(keys, Action::kMenuUp, layout) + " / " + keysOf(keys, Action::kMenuDown, layout),
             "D-pad, left stick", "menu: choose an entry") +
         row(keysOf(keys, Action::kMenuLeft, layout) + " / " + keysOf(keys, Action::kMenuRight, layout),
             "D-pad, left stick", "options: change a value") +
         row(keysOf(keys, Action::kMenuChoose, layout), "A, Start", "menu: start a game, the daily\n"
             "                                              challenge, the best games,\n"
             "                                              options, quit") +
         row(steeringKeys(keys, layout), "left stick, D-pad", "steer") +
         row(keysOf(keys, Action::kBoost, layout), "right trigger/shoulder", "boost") +
         row(keysOf(keys, Action::kFire, layout), "A", "fire the laser") +
         row(keysOf(keys, Action::kTongue, layout), "B, X", "shoot the tongue") +
         row(keysOf(keys, Action::kPause, layout), "Start", "pause / go on") +
         row(keysOf(keys, Action::kBack, layout), "Back", "play: pause; paused: leave the") +
         row("", "", "game for the menu; menu: quit") +
         row(keysOf(keys, Action::kMute, layout), "", "sound off/on") +
         row(keysOf(keys, Action::kFullscreen, layout) + ", Alt+Enter", "", "window/fullscreen");
}

}  // namespace

std::string usageText(const input::KeyBindings& keys, const input::LayoutKeyName& layout) {
  // The literals before and after controlRows are each joined at compile time; only the control
  // rows depend on the arguments. The F1 to F9 lines and the limits are plain text, so they must
  // be edited along with the code: the 16384, for one, repeats the largest side that Window.cpp
  // accepts. The ${...} paths are printed as they stand and nothing here expands them.
  return "Usage: plinkastrovenor [options] [width height [fullscreen]]\n"
         "\n"
         "Fly a spaceship through a tunnel of asteroids: shoot them or dodge them,\n"
         "catch pumpkins with the tongue, and climb through ever faster levels.\n"
         "\n"
         "Options:\n"
         "  -h, --help            print this summary and exit\n"
         "  -V, --version         print the version and exit\n"
         "  --window WxH          a window of W x H pixels (each side 1 to 16384)\n"
         "  --fullscreen          fullscreen at the monitor's video mode\n"
         "  --render-scale S      draw the scene at S (0.25 to 1) times the window's\n"
         "                        size and scale it up; auto: 0.5 on a software\n"
         "                        renderer, else 1 (default 1)\n"
         "  --mute                start with the sound muted (M unmutes)\n"
         "  --config FILE         read the settings from FILE instead of\n"
         "                        ${XDG_CONFIG_HOME:-$HOME/.config}/plinkastrovenor/settings.conf\n"
         "  --seed N              the same levels for every game started with the\n"
         "                        same N (0 to 4294967295)\n"
         "  --daily               start on the daily challenge: today's course (by\n"
         "                        the date in UTC), the same for every player\n"
         "  --replay FILE         play a kept game again (Escape ends it)\n"
         "  --verify-replay FILE  play a kept game through without a window and say\n"
         "                        whether it reaches its recorded score\n"
         "Options win over the settings file and over the arguments below.\n"
         "\n"
         "Arguments:\n"
         "  (none, or one)        fullscreen at the monitor's video mode\n"
         "  width height          fullscreen at the monitor's video mode as well\n"
         "  width height 0        a window of width x height pixels\n"
         "  width height 1        fullscreen\n"
         "\n"
         "Controls (keyboard, gamepad; the keys can be changed in OPTIONS or the\n"
         "settings file):\n" +
         controlRows(keys, layout) +
         "  F1                                          a line on the console\n"
         "  F2                    frame-time lines on the console, on/off\n"
         "  F3                    render mode: lit, wireframe, collision shapes\n"
         "  F4 / F5               texture filtering / mipmapping\n"
         "  F6 / F7               bloom / motion blur on/off\n"
         "  F8                    culling of passed objects on/off\n"
         "  F9                    HUD blending on/off\n"
         "\n"
         "Files (in the working directory when the game runs from its build):\n"
         "  Shader/               GLSL sources\n"
         "  Resources/            models, textures and sounds\n"
         "  highscore.txt         one line appended for every lost game; never created\n"
         "                        by the game itself; its best score is read at start\n"
         "  replays/              every game played to its end, kept as a replay: the\n"
         "                        last 20, the 10 best and the best of each of the\n"
         "                        last 30 daily challenges stay; the table of best\n"
         "                        games is read from them; after 30 s in the menu\n"
         "                        without a press the best plays behind it\n"
         "Installed, the game reads Shader/ and Resources/ from the data directory\n"
         "fixed when it was built (or from $PLINKASTROVENOR_DATA_DIR) and keeps\n"
         "highscore.txt and replays/ in\n"
         "${XDG_DATA_HOME:-$HOME/.local/share}/plinkastrovenor, where the installed\n"
         "command creates highscore.txt.\n"
         "Started from a desktop rather than a terminal, the installed command writes\n"
         "the console lines (with the settings' warnings) to\n"
         "${XDG_STATE_HOME:-$HOME/.local/state}/plinkastrovenor/last-run.log.\n"
         "The settings file is written when a setting changes in OPTIONS; every\n"
         "setting with its default: /usr/share/doc/plinkastrovenor/examples/settings.conf\n"
         "\n"
         "Exit status: 0 after quitting, 1 when an argument cannot be read or the\n"
         "window, OpenGL 4.3, a game file or a replay cannot be had,\n"
         "2 for an unknown option or an option's bad value; --verify-replay exits\n"
         "0 when the game reaches its recorded score, 3 when it ends with another,\n"
         "4 when it leaves its recording before its end, 1 for a file that is no\n"
         "replay.\n";
}

// The first piece is made a std::string because two bare literals cannot be added with +. The line
// end is part of the text, so a caller need not add one.
std::string versionText() { return std::string("plinkastrovenor ") + PLINK_VERSION + "\n"; }

}  // namespace plinkastrovenor::app
