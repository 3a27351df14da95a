// The highscore record through a file descriptor in append mode: each record
// is one write at the end of the file, whatever other writers did meanwhile.
#include "game/HighscoreFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <utility>

namespace plinkastrovenor::game {

HighscoreFile::HighscoreFile(std::string path) : path_(std::move(path)) {
  // No O_CREAT and no O_TRUNC: the file is the player's. Reading is only
  // wanted for the last byte, so a write-only file is still used.
  fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
  if (fd_ < 0 && errno == EACCES) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  }
  if (fd_ < 0) {
    openError_ = errno;
  }
}

HighscoreFile::~HighscoreFile() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

void HighscoreFile::append(const std::string& line) {
  if (fd_ < 0) {
    // An absent file means the player keeps no record.
    if (openError_ != ENOENT) {
      reportFailure(openError_);
    }
    return;
  }
  std::string record = endsWithLineEnd() ? line : "\n" + line;
  record += '\n';
  const char* next = record.data();
  size_t left = record.size();
  while (left > 0) {
    const ssize_t written = ::write(fd_, next, left);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      reportFailure(written < 0 ? errno : ENOSPC);
      return;
    }
    next += written;
    left -= static_cast<size_t>(written);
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

void HighscoreFile::reportFailure(int error) const {
  std::cerr << "[Highscore] Couldn't record the game in " << path_ << ": " << std::strerror(error)
            << std::endl;
}

}  // namespace plinkastrovenor::game
