// Opening the file once, the way a loader would, tells the reason apart.
#include "core/FileProblem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plinkastrovenor::core {

std::optional<std::string> fileProblem(const std::string& path) {
  // Non-blocking, so that a named pipe in a file's place cannot hang here.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return std::string(std::strerror(errno));
  }
  struct stat status {};
  std::optional<std::string> problem;
  if (::fstat(fd, &status) != 0) {
    problem = std::strerror(errno);
  } else if (S_ISDIR(status.st_mode)) {
    problem = std::strerror(EISDIR);
  } else if (!S_ISREG(status.st_mode)) {
    problem = "not a regular file";
  } else if (status.st_size == 0) {
    problem = "the file is empty";
  } else {
    char byte = 0;
    if (::read(fd, &byte, 1) < 0) {
      problem = std::strerror(errno);
    }
  }
  ::close(fd);
  return problem;
}

std::string whyUnreadable(const std::string& path, const std::string& contentsReason) {
  return fileProblem(path).value_or(contentsReason);
}

}  // namespace plinkastrovenor::core
