// The console pause: one key press on standard input, never a shell command.
#include "core/ConsolePause.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace plinkastrovenor::core {

void consolePause() {
  std::cout << "Press any key to continue . . ." << std::endl;
  const int fd = STDIN_FILENO;
  termios saved{};
  const bool isTerminal = isatty(fd) && tcgetattr(fd, &saved) == 0;
  if (isTerminal) {
    // Raw enough to return on a single key, without waiting for Enter.
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &raw);
  }
  char key = 0;
  // A read error or end of input ends the wait just like a key does.
  while (read(fd, &key, 1) < 0 && errno == EINTR) {
  }
  if (isTerminal) {
    tcsetattr(fd, TCSANOW, &saved);
  }
}

void fatalExit(std::ostream& stream, const std::string& message) {
  stream << message << std::endl;
  consolePause();
  // NOTE: the run is abandoned half-way through start-up with a live GL
  // context. std::exit would run the destructors of the process-wide models
  // and textures, whose GL calls then land in a driver that tears itself down
  // at the same time (Mesa corrupted its heap and aborted). Everything worth
  // keeping is flushed here, so the process ends without them.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(1);
}

}  // namespace plinkastrovenor::core
