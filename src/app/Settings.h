// The player's settings: window, render scale, volume, keys and extra
// gamepad mappings, from the settings file and the command line.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Options.h"
#include "audio/SoundEngine.h"
#include "core/RenderSettings.h"
#include "input/KeyBindings.h"

namespace plinkastrovenor::app {

struct Settings {
  WindowSettings window;  // with the render scale
  audio::VolumeLevels volume;
  input::KeyBindings keys;
  core::Comfort comfort;
  // Lines in SDL's game-controller format, with where they were written,
  // for GLFW to learn pads it has no mapping for.
  struct GamepadMapping {
    std::string source;  // "file:line"
    std::string text;
  };
  std::vector<GamepadMapping> gamepadMappings;
};

// ${XDG_CONFIG_HOME:-$HOME/.config}/plinkastrovenor/settings.conf, from the
// given environment lookup (getenv in the game); nothing when neither
// variable names an absolute directory.
std::optional<std::string> defaultSettingsPath(const char* (*lookup)(const char*));

// The variable through which a launcher (scripts/play.sh, the installed
// command) asks for a render scale: "auto" or a number from 0.25 to 1.
inline constexpr const char* kLauncherRenderScaleVariable = "PLINKASTROVENOR_RENDER_SCALE";

// Starts the settings from the launcher's render scale, so that the
// settings file and the command line, read after it, still win over it. A
// value that cannot be used writes one warning and changes nothing; no
// value (nullptr) changes nothing.
void applyLauncherRenderScale(const char* value, Settings& settings, std::ostream& warnings);

// Reads settings text, one "name = value" a line ('#' starts a comment),
// into the settings. A line or value that cannot be used leaves the setting
// as it was and writes one warning, naming the file, the line and the name.
void readSettingsText(const std::string& text, const std::string& fileName, Settings& settings,
                      std::ostream& warnings);

// Reads the settings file at path (at most its first 1 MiB). A file that is
// not there is passed over in silence unless the player named it; any other
// failure to read it is a warning. The game never writes the file.
void readSettingsFile(const std::string& path, bool namedByPlayer, Settings& settings, std::ostream& warnings);

// Puts the command line over the settings: two or more positional
// arguments replace the window settings as they always did, the options
// then win over both. Returns the positional arguments' error, if any.
std::optional<CommandLineError> applyCommandLine(const CommandLineOptions& options, Settings& settings);

}  // namespace plinkastrovenor::app
