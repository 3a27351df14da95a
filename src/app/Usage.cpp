// The usage summary mirrors the README and the manual page; keep the three
// in step when a control or a file changes.
#include "app/Usage.h"

#ifndef PLINK_VERSION
#define PLINK_VERSION "unknown"
#endif

namespace plinkastrovenor::app {

std::string usageText() {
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
         "  --replay FILE         play a kept game again (Escape ends it)\n"
         "Options win over the settings file and over the arguments below.\n"
         "\n"
         "Arguments:\n"
         "  (none, or one)        fullscreen at the monitor's video mode\n"
         "  width height          fullscreen at the monitor's video mode as well\n"
         "  width height 0        a window of width x height pixels\n"
         "  width height 1        fullscreen\n"
         "\n"
         "Controls (keyboard, gamepad; the keys can be changed in the settings file):\n"
         "  Up / Down             D-pad, left stick     menu: choose an entry\n"
         "  Enter                 A, Start              menu: start a game or quit\n"
         "  W A S D, arrow keys   left stick, D-pad     steer\n"
         "  Shift                 right trigger/shoulder boost\n"
         "  Left Control          A                     fire the laser\n"
         "  Space                 B, X                  shoot the tongue\n"
         "  P, Pause              Start                 pause / go on\n"
         "  Escape                Back                  play: pause; paused: leave the\n"
         "                                              game for the menu; menu: quit\n"
         "  M                                           sound off/on\n"
         "  F11, Alt+Enter                              window/fullscreen\n"
         "  F1                                          a line on the console\n"
         "  F2                    frame-time lines on the console, on/off\n"
         "  F3                    render mode: lit, wireframe, collision shapes\n"
         "  F4 / F5               texture filtering / mipmapping\n"
         "  F6 / F7               bloom / motion blur on/off\n"
         "  F8                    culling of passed objects on/off\n"
         "  F9                    HUD blending on/off\n"
         "\n"
         "Files (relative to the working directory):\n"
         "  Shader/               GLSL sources\n"
         "  Resources/            models, textures and sounds\n"
         "  highscore.txt         one line appended for every lost game; never created\n"
         "                        by the game itself; its best score is read at start\n"
         "  replays/              every game played to its end, kept as a replay: the\n"
         "                        last 20 and the 5 best stay; after 30 s in the\n"
         "                        menu without a press the best plays behind it\n"
         "The installed command runs the game from\n"
         "${XDG_DATA_HOME:-$HOME/.local/share}/plinkastrovenor, where it creates\n"
         "highscore.txt and links to the installed Shader/ and Resources/.\n"
         "\n"
         "Exit status: 0 after quitting, 1 when an argument cannot be read or the\n"
         "window, OpenGL 4.3, a game file or a replay cannot be had,\n"
         "2 for an unknown option or an option's bad value.\n";
}

std::string versionText() { return std::string("plinkastrovenor ") + PLINK_VERSION + "\n"; }

}  // namespace plinkastrovenor::app
