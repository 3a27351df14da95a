// The usage summary mirrors the README and the manual page; keep the three
// in step when a control or a file changes.
#include "app/Usage.h"

#ifndef PLINK_VERSION
#define PLINK_VERSION "unknown"
#endif

namespace plinkastrovenor::app {

InformationRequest findInformationRequest(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (argument == "--help") {
      return InformationRequest::kHelp;
    }
    if (argument == "--version") {
      return InformationRequest::kVersion;
    }
  }
  return InformationRequest::kNone;
}

std::string usageText() {
  return "Usage: plinkastrovenor [width height [fullscreen]]\n"
         "       plinkastrovenor [width height [fullscreen]] --render-scale S|auto\n"
         "       plinkastrovenor --help | --version\n"
         "\n"
         "Fly a spaceship through a tunnel of asteroids: shoot them or dodge them,\n"
         "catch pumpkins with the tongue, and climb through ever faster levels.\n"
         "\n"
         "Arguments:\n"
         "  (none, or one)      fullscreen at the monitor's video mode\n"
         "  width height        fullscreen at the monitor's video mode as well\n"
         "  width height 0      a window of width x height pixels\n"
         "  width height 1      fullscreen\n"
         "  --render-scale S    draw the scene at S (0.25 to 1) times the window's size\n"
         "                      and scale it up; auto: 0.5 on a software renderer,\n"
         "                      else 1 (default 1)\n"
         "  --help              print this summary and exit\n"
         "  --version           print the version and exit\n"
         "\n"
         "Controls (keyboard, gamepad):\n"
         "  Up / Down           D-pad, left stick     menu: choose an entry\n"
         "  Enter               A, Start              menu: start a game or quit\n"
         "  W A S D             left stick, D-pad     steer\n"
         "  Shift               right trigger/shoulder boost\n"
         "  Left Control        A                     fire the laser\n"
         "  Space               B, X                  shoot the tongue\n"
         "  Escape              Back                  quit\n"
         "  F2                  frame-time lines on the console, on/off\n"
         "  F3                  render mode: lit, wireframe, collision shapes\n"
         "  F4 / F5             texture filtering / mipmapping\n"
         "  F6 / F7             bloom / motion blur on/off\n"
         "  F8                  culling of passed objects on/off\n"
         "  F9                  HUD blending on/off\n"
         "\n"
         "Files (relative to the working directory):\n"
         "  Shader/             GLSL sources\n"
         "  Resources/          models, textures and sounds\n"
         "  highscore.txt       one line appended for every lost game; never created\n"
         "                      by the game itself\n"
         "The installed command runs the game from\n"
         "${XDG_DATA_HOME:-$HOME/.local/share}/plinkastrovenor, where it creates\n"
         "highscore.txt and links to the installed Shader/ and Resources/.\n"
         "\n"
         "Exit status: 0 after quitting, 1 when an argument cannot be read or the\n"
         "window, OpenGL 4.3 or a game file cannot be had.\n";
}

std::string versionText() { return std::string("plinkastrovenor ") + PLINK_VERSION + "\n"; }

}  // namespace plinkastrovenor::app
