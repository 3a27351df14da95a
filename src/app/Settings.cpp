// The settings file's reader: forgiving line by line, so one bad line costs
// only its own setting and the game always starts.
#include "app/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <utility>

#include "app/SettingsText.h"

namespace plinkastrovenor::app {

namespace {

// Joined by defaultSettingsPath below the player's configuration directory, as
// plinkastrovenor/settings.conf.
constexpr const char* kSettingsFolder = "plinkastrovenor";
constexpr const char* kSettingsFileName = "settings.conf";
constexpr size_t kGamepadGuidLength = 32;

// Only whole words count, in upper or lower case: "Yes" and "ON" are true, while "y" or "2" gives
// nothing and leaves the caller to warn.
std::optional<bool> parseSwitch(const std::string& text) {
  static const std::map<std::string, bool> kWords = {{"yes", true}, {"true", true}, {"on", true},  {"1", true},
                                                     {"no", false}, {"false", false}, {"off", false}, {"0", false}};
  std::string lower;
  for (const char c : text) {
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const auto found = kWords.find(lower);
  return found == kWords.end() ? std::nullopt : std::optional<bool>(found->second);
}

// A volume in percent, 0 to 100, as a level from 0 to 1.
std::optional<float> parsePercent(const std::string& text) {
  // strtod alone would also take leading spaces, signs, exponents, hexadecimal, "inf" and "nan";
  // letting only digits and dots through rules these out first.
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) {
    return std::nullopt;
  }
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The end pointer catches what the character test lets pass: "1.2.3" stops after "1.2" and "."
  // converts nothing, so both are refused. A row of digits too long for a double becomes infinite
  // and is refused too. "80" ends as 0.8.
  if (end != text.c_str() + text.size() || !std::isfinite(value) || value < 0.0 || value > 100.0) {
    return std::nullopt;
  }
  return static_cast<float>(value / 100.0);
}

// Key names separated by commas ("W, Up"); nothing when any name is unknown.
std::optional<std::vector<int>> parseKeys(const std::string& text, std::string& unknown) {
  std::vector<int> keys;
  std::stringstream list(text);
  std::string name;
  // One unknown name rejects the whole list and is handed back in `unknown` for the warning. A
  // trailing comma adds no empty name, so "W," reads as "W".
  while (std::getline(list, name, ',')) {
    const auto key = input::keyNamed(trimmed(name));
    if (!key) {
      unknown = trimmed(name);
      return std::nullopt;
    }
    keys.push_back(*key);
  }
  // Empty text gets here with `unknown` still empty, which is how the caller tells a list without
  // names from a misspelt one.
  if (keys.empty()) {
    return std::nullopt;
  }
  return keys;
}

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
// outside ASCII can have where char is signed.
std::string lowered(const std::string& text) {
  std::string lower;
  for (const char c : text) {
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

std::optional<core::HitFlash> parseHitFlash(const std::string& text) {
  static const std::map<std::string, core::HitFlash> kWords = {
      {"full", core::HitFlash::kFull}, {"soft", core::HitFlash::kSoft}, {"off", core::HitFlash::kOff}};
  const auto found = kWords.find(lowered(text));
  return found == kWords.end() ? std::nullopt : std::optional<core::HitFlash>(found->second);
}

std::optional<core::GraceSignal> parseGraceSignal(const std::string& text) {
  static const std::map<std::string, core::GraceSignal> kWords = {{"blink", core::GraceSignal::kBlink},
                                                                  {"outline", core::GraceSignal::kOutline}};
  const auto found = kWords.find(lowered(text));
  return found == kWords.end() ? std::nullopt : std::optional<core::GraceSignal>(found->second);
}

// Both fields are set together, so a fixed number given later also switches off an automatic scale
// chosen earlier. The dynamic flag is left as it is.
void setRenderScale(const RenderScaleChoice& choice, WindowSettings& window) {
  window.automaticRenderScale = choice.automatic;
  window.renderScale = choice.factor;
}

}  // namespace

// A null value means the variable is not set and changes nothing. A value that does not parse
// costs one warning and leaves the settings as they were, so it cannot stop the start.
void applyLauncherRenderScale(const char* value, Settings& settings, std::ostream& warnings) {
  if (value == nullptr) {
    return;
  }
  if (const auto scale = parseRenderScale(value)) {
    setRenderScale(*scale, settings.window);
    return;
  }
  warnings << "[Settings] " << kLauncherRenderScaleVariable << ": '" << value
           << "' is not auto or a number from 0.25 to 1; the default stays" << std::endl;
}

// The lookup is passed in, so the path can be worked out without the real environment. An unset,
// empty or relative XDG_CONFIG_HOME falls through to HOME: with HOME=/home/player the result is
// /home/player/.config/plinkastrovenor/settings.conf. Without an absolute path in either there is
// no default file.
std::optional<std::string> defaultSettingsPath(const char* (*lookup)(const char*)) {
  // Relative directories in these variables are to be ignored.
  const char* config = lookup("XDG_CONFIG_HOME");
  if (config && config[0] == '/') {
    return std::string(config) + "/" + kSettingsFolder + "/" + kSettingsFileName;
  }
  const char* home = lookup("HOME");
  if (home && home[0] == '/') {
    return std::string(home) + "/.config/" + kSettingsFolder + "/" + kSettingsFileName;
  }
  return std::nullopt;
}

// Lines are applied from top to bottom onto the settings passed in, so a later valid line for the
// same plain setting wins, while gamepad mappings add up. Settings not named keep the values they
// came with.
void readSettingsText(const std::string& text, const std::string& fileName, Settings& settings,
                      std::ostream& warnings) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  // These two are set only by lines that parse, so a mistyped size does not turn fullscreen off at
  // the end.
  bool fullscreenGiven = false;
  bool windowGiven = false;
  while (std::getline(lines, line)) {
    ++number;
    const std::string where = fileName + ":" + std::to_string(number) + ": ";
    const size_t comment = line.find('#');
    const size_t equals = line.find('=');
    // A '#' inside a gamepad mapping's value is part of it, so only a line
    // that starts with one is a comment.
    const std::string content = trimmed(line);
    if (content.empty() || content[0] == '#') {
      continue;
    }
    if (equals == std::string::npos) {
      warnings << "[Settings] " << where << "'" << content << "' is not a setting (name = value); ignored"
               << std::endl;
      continue;
    }
    // The split is at the first '=', so any further ones belong to the value.
    const std::string name = trimmed(line.substr(0, equals));
    std::string value = trimmed(line.substr(equals + 1));
    // For other settings a '#' after the '=' starts a comment. In "volume = 80 # quiet" the '=' is
    // at 7 and the '#' at 12, so the four characters between them trim to "80".
    if (name != "gamepad-mapping" && comment != std::string::npos && comment > equals) {
      value = trimmed(line.substr(equals + 1, comment - equals - 1));
    }
    // Called in place of an assignment, so the setting keeps the value it had before this line. It
    // captures by reference and prints the value with its trailing comment already removed.
    auto bad = [&](const std::string& expected) {
      warnings << "[Settings] " << where << name << ": '" << value << "' is not " << expected
               << "; the default stays" << std::endl;
    };

    if (name == "window") {
      if (const auto extent = parseWindowExtent(value)) {
        settings.window.width = extent->width;
        settings.window.height = extent->height;
        windowGiven = true;
      } else {
        bad("a size WIDTHxHEIGHT with sides of 1 to " + std::to_string(kLargestWindowSide));
      }
    } else if (name == "fullscreen") {
      if (const auto on = parseSwitch(value)) {
        settings.window.fullscreen = *on;
        fullscreenGiven = true;
      } else {
        bad("yes or no");
      }
    } else if (name == "render-scale") {
      if (const auto scale = parseRenderScale(value)) {
        setRenderScale(*scale, settings.window);
      } else {
        bad("auto or a number from 0.25 to 1");
      }
    } else if (name == "volume" || name == "music-volume" || name == "effects-volume") {
      // The reference picks the level to write, so the three volumes share one range check and one
      // warning.
      float& level = name == "volume"         ? settings.volume.master
                     : name == "music-volume" ? settings.volume.music
                                              : settings.volume.effects;
      if (const auto percent = parsePercent(value)) {
        level = *percent;
      } else {
        bad("a volume from 0 to 100");
      }
    } else if (name == "mute") {
      if (const auto on = parseSwitch(value)) {
        settings.volume.muted = *on;
      } else {
        bad("yes or no");
      }
    } else if (name == "hit-flash") {
      if (const auto flash = parseHitFlash(value)) {
        settings.comfort.hitFlash = *flash;
      } else {
        bad("full, soft or off");
      }
    } else if (name == "grace-signal") {
      if (const auto signal = parseGraceSignal(value)) {
        settings.comfort.graceSignal = *signal;
      } else {
        bad("blink or outline");
      }
    } else if (name == "motion-blur" || name == "bloom") {
      if (const auto on = parseSwitch(value)) {
        (name == "bloom" ? settings.comfort.bloom : settings.comfort.motionBlur) = *on;
      } else {
        bad("on or off");
      }
    } else if (name == "gamepad-mapping") {
      // GUID, name, then button and axis pairs: GLFW checks the rest, but
      // passes over a line whose GUID is not hexadecimal without a word.
      const size_t guidEnd = value.find(',');
      // Both searches must stop at index 32: the first comma is there, and nothing before it is
      // other than a hexadecimal digit. A GUID of 31 digits, or one with a 'g' in it, fails.
      const bool hexGuid = guidEnd == kGamepadGuidLength &&
                           value.find_first_not_of("0123456789abcdefABCDEF") == kGamepadGuidLength;
      if (hexGuid && std::count(value.begin(), value.end(), ',') >= 2) {
        // The file name and line number are kept beside the mapping, so its origin is still known
        // after this reader is done.
        settings.gamepadMappings.push_back({fileName + ":" + std::to_string(number), value});
      } else {
        bad("a mapping in SDL's game-controller format (GUID,name,a:b0,...)");
      }
    } else if (name.rfind(kKeyPrefix, 0) == 0) {
      const auto action = input::actionNamed(name.substr(std::strlen(kKeyPrefix)));
      std::string unknown;
      // An unknown action leaves the keys empty as well, so the action has to be tested first for
      // the warning to name the right cause.
      const auto keys = action ? parseKeys(value, unknown) : std::nullopt;
      if (!action) {
        warnings << "[Settings] " << where << name << ": no such action; ignored" << std::endl;
      } else if (!keys) {
        bad(unknown.empty() ? std::string("a list of keys such as: W, Up")
                            : "a list of keys ('" + unknown + "' is no key name)");
      } else {
        // A binding that would leave no key to go back or quit with would
        // lock the player in: Escape (or whatever goes back) keeps its role.
        input::KeyBindings bound = settings.keys;
        // The new keys go into a copy, so a refused binding leaves the real ones untouched. The
        // test sees the bindings as the lines above left them, not those still to come, so the
        // order of key lines can decide whether one is accepted.
        bound.bind(*action, *keys);
        if (bound.leavesAKeyToGoBack()) {
          settings.keys = std::move(bound);
        } else {
          warnings << "[Settings] " << where << name << ": '" << value
                   << "' would leave no key to go back or quit with; ignored" << std::endl;
        }
      }
    } else {
      warnings << "[Settings] " << where << name << ": no such setting; ignored" << std::endl;
    }
  }
  // A window size alone means a window, not fullscreen at that size.
  if (windowGiven && !fullscreenGiven) {
    // Decided after the last line so that the order does not matter: "fullscreen = yes" holds
    // whether it stands before or after the window size.
    settings.window.fullscreen = false;
  }
}

// Any failure to open or read leaves the settings untouched, because the text is parsed only once
// reading has ended.
void readSettingsFile(const std::string& path, bool namedByPlayer, Settings& settings, std::ostream& warnings) {
  // Non-blocking, so a named pipe without a writer cannot hold the start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Saved at once, since later library calls, the stream output among them, may change errno.
    const int error = errno;
    // A missing file is normal at the default place and passes in silence; one the player named is
    // worth a warning.
    if (error != ENOENT || namedByPlayer) {
      warnings << "[Settings] Couldn't read " << path << ": " << std::strerror(error)
               << "; playing with the defaults" << std::endl;
    }
    return;
  }
  struct stat status {};
  // Asking the open descriptor rather than the path checks the very file that will be read. A
  // directory opens for reading without an error, so it is turned away here, as are pipes and
  // devices.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    warnings << "[Settings] Couldn't read " << path << ": not a regular file; playing with the defaults"
             << std::endl;
    return;
  }
  std::string text;
  char buffer[65536];
  // The limit bounds the memory used even if the file grows while it is read. The last read may
  // overshoot it by less than one buffer, which the cut below removes.
  while (text.size() < kLargestSettingsFile) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the call before any data arrived; the read is simply tried again.
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      warnings << "[Settings] Couldn't read " << path << ": " << std::strerror(errno)
               << "; playing with the defaults" << std::endl;
      ::close(fd);
      return;
    }
    if (got == 0) {
      break;
    }
    text.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  if (text.size() >= kLargestSettingsFile) {
    warnings << "[Settings] " << path << " is larger than 1 MiB; only its beginning is read" << std::endl;
    text.resize(kLargestSettingsFile);
    // The cut can fall inside a line, and half a line could still parse: "volume = 100" might end
    // as "volume = 1". Dropping everything from the last newline on prevents that; with no newline
    // at all, nothing is kept.
    text.erase(text.find_last_of('\n') == std::string::npos ? 0 : text.find_last_of('\n'));
  }
  readSettingsText(text, path, settings, warnings);
}

// The steps run from general to specific, each overriding the one before, so their order is part
// of the result. On an error the settings are returned unchanged.
std::optional<CommandLineError> applyCommandLine(const CommandLineOptions& options, Settings& settings) {
  if (options.positional.size() >= 2) {
    // The positional form keeps its own defaults: two values alone are
    // still fullscreen, whatever the settings file says.
    WindowSettings positional;
    // The render scale is carried over from the settings so far, since the positional form need
    // not name one. The other window fields start from their defaults.
    positional.renderScale = settings.window.renderScale;
    positional.automaticRenderScale = settings.window.automaticRenderScale;
    // Parsing fills the local copy, so a failure leaves settings.window whole.
    if (auto error = parseCommandLine(options.positional, positional)) {
      return error;
    }
    settings.window = positional;
  }
  // A size asks for a window. The fullscreen option is applied after it, so the two together give
  // fullscreen with this width and height.
  if (options.window) {
    settings.window.width = options.window->width;
    settings.window.height = options.window->height;
    settings.window.fullscreen = false;
  }
  if (options.fullscreen) {
    settings.window.fullscreen = true;
  }
  if (options.renderScale) {
    setRenderScale(*options.renderScale, settings.window);
  }
  // This can only mute: without the option, a mute from the settings stays in force.
  if (options.mute) {
    settings.volume.muted = true;
  }
  return std::nullopt;
}

}  // namespace plinkastrovenor::app
