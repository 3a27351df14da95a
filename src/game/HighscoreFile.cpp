// The highscore record through a file descriptor in append mode: each record
// is one write at the end of the file, whatever other writers did meanwhile.
#include "game/HighscoreFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <utility>
#include <vector>

namespace plinkastrovenor::game {

namespace {

// A non-negative decimal: digits, with an optional fraction.
std::optional<double> parseRecordNumber(const std::string& text) {
  const size_t point = text.find('.');
  const std::string whole = text.substr(0, point);
  const std::string fraction = point == std::string::npos ? "0" : text.substr(point + 1);
  auto digitsOnly = [](const std::string& part) {
    return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digitsOnly(whole) || !digitsOnly(fraction)) {
    return std::nullopt;
  }
  const double value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

std::optional<double> bestRecordedScore(const std::string& records) {
  std::optional<double> best;
  std::istringstream lines(records);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::vector<std::string> parts;
    std::string word;
    while (parts.size() <= 4 && words >> word) {
      parts.push_back(word);
    }
    if (parts.size() != 4 || parts[0] != "score" || parts[2] != "highscore") {
      continue;
    }
    const auto score = parseRecordNumber(parts[1]);
    const auto highscore = parseRecordNumber(parts[3]);
    if (!score || !highscore) {
      continue;
    }
    best = std::max({best.value_or(0.0), *score, *highscore});
  }
  return best;
}

std::optional<double> bestRecordedScoreInFile(const std::string& path) {
  // Non-blocking: opening a named pipe must not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return std::nullopt;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  const off_t start = std::max<off_t>(0, status.st_size - kHighscoreReadLimit);
  std::string text(static_cast<size_t>(status.st_size - start), '\0');
  size_t got = 0;
  while (got < text.size()) {
    const ssize_t read = ::pread(fd, &text[got], text.size() - got, start + static_cast<off_t>(got));
    if (read < 0 && errno == EINTR) {
      continue;
    }
    if (read <= 0) {
      break;
    }
    got += static_cast<size_t>(read);
  }
  text.resize(got);
  char before = '\n';
  if (start > 0 && ::pread(fd, &before, 1, start - 1) != 1) {
    before = 'x';
  }
  ::close(fd);
  // Begun inside a line: that piece is not a record of its own.
  if (before != '\n') {
    const size_t lineEnd = text.find('\n');
    text.erase(0, lineEnd == std::string::npos ? text.size() : lineEnd + 1);
  }
  return bestRecordedScore(text);
}

HighscoreFile::HighscoreFile(std::string path) : path_(std::move(path)) {
  // No O_CREAT and no O_TRUNC: the file is the player's. Reading is only
  // wanted for the last byte, so a write-only file is still used.
  // O_NONBLOCK keeps a named pipe from holding up the start.
  fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0 && errno == EACCES) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK);
  }
  if (fd_ < 0) {
    openError_ = errno;
    return;
  }
  struct stat status {};
  if (::fstat(fd_, &status) == 0 && S_ISFIFO(status.st_mode)) {
    // Held open here, the pipe would count this game as its reader and
    // swallow every record.
    ::close(fd_);
    fd_ = -1;
    isPipe_ = true;
    return;
  }
  // Records are written whole and at once; a full disk is an error, not a
  // wait.
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

HighscoreFile::~HighscoreFile() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

void HighscoreFile::append(const std::string& line) {
  if (isPipe_) {
    appendToPipe(line + "\n");
    return;
  }
  if (fd_ < 0) {
    // An absent file means the player keeps no record.
    if (openError_ != ENOENT) {
      reportFailure(std::strerror(openError_));
    }
    return;
  }
  std::string record = endsWithLineEnd() ? line : "\n" + line;
  record += '\n';
  const std::optional<off_t> sizeBefore = regularFileSize();
  const char* next = record.data();
  size_t left = record.size();
  while (left > 0) {
    const ssize_t written = ::write(fd_, next, left);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      const int error = written < 0 ? errno : ENOSPC;
      takeBackPartOfRecord(sizeBefore, record.size() - left);
      reportFailure(std::strerror(error));
      return;
    }
    next += written;
    left -= static_cast<size_t>(written);
  }
}

std::optional<off_t> HighscoreFile::regularFileSize() const {
  struct stat status {};
  if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  return status.st_size;
}

void HighscoreFile::takeBackPartOfRecord(std::optional<off_t> sizeBefore, size_t written) const {
  if (!sizeBefore || written == 0) {
    return;
  }
  // Only when the file ends with this record's first part: had another
  // game appended meanwhile, cutting back would take its record as well.
  const std::optional<off_t> sizeNow = regularFileSize();
  if (sizeNow && *sizeNow == *sizeBefore + static_cast<off_t>(written)) {
    while (::ftruncate(fd_, *sizeBefore) != 0 && errno == EINTR) {
    }
  }
}

bool HighscoreFile::endsWithLineEnd() const {
  struct stat status {};
  if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size == 0) {
    return true;
  }
  char last = '\n';
  // A write-only file cannot be read: its record then starts where it ends.
  if (::pread(fd_, &last, 1, status.st_size - 1) != 1) {
    return true;
  }
  return last == '\n';
}

void HighscoreFile::appendToPipe(const std::string& record) const {
  const int pipe = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (pipe < 0) {
    reportFailure(errno == ENXIO ? "it is a named pipe that no program reads" : std::strerror(errno));
    return;
  }
  // A reader that goes away just now must not end the game with SIGPIPE:
  // the signal is held back for this write and taken if it came.
  sigset_t pipeSignal;
  sigset_t before;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
  ssize_t written = -1;
  do {
    written = ::write(pipe, record.data(), record.size());
  } while (written < 0 && errno == EINTR);
  const int writeError = errno;
  if (written < 0 && writeError == EPIPE) {
    const timespec noWait{0, 0};
    sigtimedwait(&pipeSignal, nullptr, &noWait);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  errno = writeError;
  if (written < 0) {
    reportFailure(errno == EAGAIN ? "the named pipe is full: its reader takes nothing" : std::strerror(errno));
  } else if (static_cast<size_t>(written) < record.size()) {
    reportFailure("the named pipe took only part of the record");
  }
  ::close(pipe);
}

void HighscoreFile::reportFailure(const std::string& reason) const {
  std::cerr << "[Highscore] Couldn't record the game in " << path_ << ": " << reason << std::endl;
}

}  // namespace plinkastrovenor::game
