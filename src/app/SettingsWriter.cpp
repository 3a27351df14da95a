// The settings file's writer: changes go in line by line, and the file is
// replaced whole through a temporary file, never written in place.
#include "app/SettingsWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <sstream>

#include "app/SettingsText.h"

namespace plinkastrovenor::app {

namespace {

// The setting's name on a line, empty for a comment, a blank line or a line
// that sets nothing.
std::string nameOn(const std::string& line) {
  const std::string content = trimmed(line);
  const size_t equals = content.find('=');
  // A commented-out "# volume = 50" counts as setting nothing, so withSettings passes over it when
  // it looks for the line to change.
  if (content.empty() || content[0] == '#' || equals == std::string::npos) {
    return "";
  }
  return trimmed(content.substr(0, equals));
}

// The line with a new value, keeping the comment after the old one (a
// gamepad mapping's '#' belongs to its value).
std::string rewritten(const std::string& line, const SettingLine& setting) {
  const size_t equals = line.find('=');
  // Only a '#' after the '=' is looked for. "window = 800x600 # mine" set to 1024x768 becomes
  // "window = 1024x768  # mine".
  const size_t comment = line.find('#', equals);
  std::string result = setting.name + " = " + setting.value;
  if (setting.name != "gamepad-mapping" && comment != std::string::npos) {
    result += "  " + trimmed(line.substr(comment));
  }
  return result;
}

std::string percent(float level) {
  std::ostringstream text;
  // Keeps a tenth of a percent: 0.333 becomes 333, then "33.3", while 0.5 comes out as "50".
  text << std::round(static_cast<double>(level) * 1000.0) / 10.0;
  return text.str();
}

const char* onOff(bool on) { return on ? "on" : "off"; }

// The string copies the message at once, since a later strerror call may overwrite its buffer.
std::string errorText(int error) { return std::strerror(error); }

// Reads the file whole into text; a file that is not there is empty.
// Returns why it cannot be read, if it cannot.
std::optional<std::string> readWhole(const std::string& path, std::string& text, mode_t& mode) {
  // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer; the test for a regular
  // file below then turns it away.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return errno == ENOENT ? std::nullopt : std::optional<std::string>(errorText(errno));
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return std::string("not a regular file");
  }
  // The rename in writeSettingsFile needs write permission on the directory only, so without this
  // test a file made read-only would be replaced all the same.
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    ::close(fd);
    return std::string("the file is read-only");
  }
  mode = status.st_mode & 07777;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      // close may change errno, so the reason is saved before it.
      const int error = errno;
      ::close(fd);
      return errorText(error);
    }
    if (got == 0) {
      break;
    }
    text.append(buffer, static_cast<size_t>(got));
    // Tested after each piece, so text passes the limit by one buffer at most; a file of exactly 1
    // MiB is still accepted.
    if (text.size() > kLargestSettingsFile) {
      ::close(fd);
      return std::string("the file is larger than 1 MiB");
    }
  }
  ::close(fd);
  return std::nullopt;
}

// Creates the directory and those above it that are missing.
std::optional<std::string> makeDirectories(const std::string& directory) {
  // The search starts at 1 to step over a leading slash: "/home/a/.config" tries "/home",
  // "/home/a", then the whole path once find returns npos. A directory already there answers
  // EEXIST and is passed.
  for (size_t end = directory.find('/', 1);; end = directory.find('/', end + 1)) {
    const std::string upTo = directory.substr(0, end);
    if (!upTo.empty() && ::mkdir(upTo.c_str(), 0755) != 0 && errno != EEXIST) {
      return "cannot create " + upTo + ": " + errorText(errno);
    }
    if (end == std::string::npos) {
      return std::nullopt;
    }
  }
}

std::optional<std::string> writeAll(int fd, const std::string& text) {
  size_t written = 0;
  while (written < text.size()) {
    // write may take less than it was given; the next round sends the rest.
    const ssize_t put = ::write(fd, text.data() + written, text.size() - written);
    if (put < 0 && errno == EINTR) {
      continue;
    }
    if (put < 0) {
      return errorText(errno);
    }
    written += static_cast<size_t>(put);
  }
  return std::nullopt;
}

}  // namespace

std::string withSettings(const std::string& text, const std::vector<SettingLine>& changes) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    lines.push_back(line);
  }
  for (const SettingLine& change : changes) {
    // The reader takes the last line of a name, so that is the one to set.
    bool set = false;
    // k is tested before it is lowered, so the unsigned index reaches 0 without wrapping inside
    // the body. With "volume = 30" above "volume = 60", only the second line changes.
    for (size_t k = lines.size(); k-- > 0;) {
      if (nameOn(lines[k]) == change.name) {
        lines[k] = rewritten(lines[k], change);
        set = true;
        break;
      }
    }
    if (!set) {
      // A later change of the same name finds this line and overwrites it, so the last change
      // wins.
      lines.push_back(change.name + " = " + change.value);
    }
  }
  std::string result;
  for (const std::string& line : lines) {
    // A last line that had no line end gains one here.
    result += line + "\n";
  }
  return result;
}

SettingLine windowLine(const Settings& settings) {
  return {"window", std::to_string(settings.window.width) + "x" + std::to_string(settings.window.height)};
}

SettingLine fullscreenLine(const Settings& settings) {
  return {"fullscreen", settings.window.fullscreen ? "yes" : "no"};
}

SettingLine renderScaleLine(const Settings& settings) {
  if (settings.window.automaticRenderScale) {
    return {"render-scale", "auto"};
  }
  std::ostringstream text;
  // Keeps two decimals: 0.6667 becomes 66.67, then 67, then "0.67".
  text << std::round(static_cast<double>(settings.window.renderScale) * 100.0) / 100.0;
  return {"render-scale", text.str()};
}

SettingLine volumeLine(const char* name, float level) { return {name, percent(level)}; }

SettingLine muteLine(const Settings& settings) { return {"mute", settings.volume.muted ? "yes" : "no"}; }

SettingLine hitFlashLine(const Settings& settings) {
  const char* const kWords[] = {"full", "soft", "off"};
  // The enum's number picks the word, so the words must stay in the enumerators' order, and a new
  // enumerator needs a word here or the index runs past the array.
  return {"hit-flash", kWords[static_cast<int>(settings.comfort.hitFlash)]};
}

SettingLine graceSignalLine(const Settings& settings) {
  return {"grace-signal", settings.comfort.graceSignal == core::GraceSignal::kOutline ? "outline" : "blink"};
}

SettingLine motionBlurLine(const Settings& settings) { return {"motion-blur", onOff(settings.comfort.motionBlur)}; }

SettingLine bloomLine(const Settings& settings) { return {"bloom", onOff(settings.comfort.bloom)}; }

SettingLine keyLine(const Settings& settings, input::Action action) {
  std::string keys;
  // The keys are joined in their bound order; an action without keys gives an empty value.
  for (const int key : settings.keys.keys(action)) {
    keys += (keys.empty() ? "" : ", ") + input::keyName(key);
  }
  return {std::string(kKeyPrefix) + input::actionName(action), keys};
}

std::optional<std::string> writeSettingsFile(const std::string& given, const std::vector<SettingLine>& changes) {
  // A link (a dotfile manager's) stays a link: the file it names is the
  // one replaced.
  std::string path = given;
  struct stat linkStatus {};
  // lstat looks at the link itself, where stat would follow it. Renaming over the link would turn
  // it into a plain file, so path moves on to its target.
  if (::lstat(given.c_str(), &linkStatus) == 0 && S_ISLNK(linkStatus.st_mode)) {
    char* resolved = ::realpath(given.c_str(), nullptr);
    if (resolved == nullptr) {
      return "the link leads nowhere (" + errorText(errno) + ")";
    }
    path = resolved;
    std::free(resolved);
  }
  std::string text;
  mode_t mode = 0644;
  // A missing file is no problem here: text stays empty and mode stays 0644, so the changes alone
  // make up the new file.
  if (auto problem = readWhole(path, text, mode)) {
    return problem;
  }
  const size_t slash = path.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash);
  if (auto problem = makeDirectories(directory)) {
    return problem;
  }
  // It lies in the target's own directory because rename cannot cross file systems. mkstemp writes
  // the real name over the X's, and rename and unlink below use that name.
  std::string temporary = (directory.empty() ? std::string(".") : directory) + "/.settings.conf.XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    return errorText(errno);
  }
  std::optional<std::string> problem = writeAll(fd, withSettings(text, changes));
  // mkstemp creates the file readable and writable by its owner only, so the old file's
  // permissions are put back.
  if (!problem && ::fchmod(fd, mode) != 0) {
    problem = errorText(errno);
  }
  // The data must reach the disk before the rename, or a crash could leave the name on an
  // incomplete file.
  if (!problem && ::fsync(fd) != 0) {
    problem = errorText(errno);
  }
  // The descriptor is closed whatever happened before. Its failure counts too, as a delayed write
  // error can show up here, but the first problem is the one kept.
  if (::close(fd) != 0 && !problem) {
    problem = errorText(errno);
  }
  if (!problem && ::rename(temporary.c_str(), path.c_str()) != 0) {
    problem = errorText(errno);
  }
  if (problem) {
    ::unlink(temporary.c_str());
  }
  return problem;
}

// The stream is held by reference, so it must outlive the writer.
SettingsWriter::SettingsWriter(std::optional<std::string> path, std::ostream& warnings)
    : path_(std::move(path)), warnings_(warnings) {}

bool SettingsWriter::keep(const std::vector<SettingLine>& changes) {
  if (!path_) {
    if (lastProblem_.empty()) {
      // Here the text only marks that the warning has been given; path_ never changes, so nothing
      // clears it.
      lastProblem_ = "no home";
      warnings_ << "[Settings] No home directory to keep the settings in; changes last for this run only"
                << std::endl;
    }
    return false;
  }
  const auto problem = writeSettingsFile(*path_, changes);
  if (!problem) {
    // Forgetting the old reason lets the same failure be reported again after a write that worked.
    lastProblem_.clear();
    return true;
  }
  if (*problem != lastProblem_) {
    lastProblem_ = *problem;
    warnings_ << "[Settings] Couldn't write " << *path_ << ": " << *problem << "; the change lasts for this run only"
              << std::endl;
  }
  return false;
}

}  // namespace plinkastrovenor::app
