// Keeping what the player changes in the game: the settings file rewritten
// with the changed lines, everything else in it (comments, blank lines,
// lines the game does not know) left as the player wrote it.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/Settings.h"

namespace plinkastrovenor::app {

// One setting as the file writes it: "name = value".
struct SettingLine {
  std::string name;
  std::string value;
  bool operator==(const SettingLine& other) const { return name == other.name && value == other.value; }
};

// The settings text with each change written into it: the last line that
// sets the name gets the new value in place (its comment after the value
// kept), a name the text does not set yet gets a line at the end. Every
// other line stays as it is.
std::string withSettings(const std::string& text, const std::vector<SettingLine>& changes);

// How the file writes each setting's value now held in the settings.
SettingLine windowLine(const Settings& settings);
SettingLine fullscreenLine(const Settings& settings);
SettingLine renderScaleLine(const Settings& settings);
SettingLine volumeLine(const char* name, float level);  // "volume", "music-volume", "effects-volume"
SettingLine muteLine(const Settings& settings);
SettingLine hitFlashLine(const Settings& settings);
SettingLine graceSignalLine(const Settings& settings);
SettingLine motionBlurLine(const Settings& settings);
SettingLine bloomLine(const Settings& settings);
SettingLine keyLine(const Settings& settings, input::Action action);

// The settings file the game keeps the player's changes in. A file that
// cannot be written costs one line on the warnings (again only when the
// reason changes or after a write that worked), and the game goes on with
// the change for this run.
class SettingsWriter {
 public:
  // No path (no home to keep it in): every change lasts for the run only,
  // which is said once.
  SettingsWriter(std::optional<std::string> path, std::ostream& warnings);

  // Writes the changes into the file: read as it is now, written whole to
  // a temporary file beside it, then renamed over it, so a crash or a full
  // disk never leaves half a file. Returns whether the file holds them.
  bool keep(const std::vector<SettingLine>& changes);

  const std::optional<std::string>& path() const { return path_; }

 private:
  std::optional<std::string> path_;
  std::ostream& warnings_;
  std::string lastProblem_;
};

// The same as SettingsWriter::keep, once: nothing when the file holds the
// changes, else why not.
std::optional<std::string> writeSettingsFile(const std::string& path, const std::vector<SettingLine>& changes);

}  // namespace plinkastrovenor::app
