// The console pause: one key press on standard input, never a shell command.
#include "core/ConsolePause.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace plinkastrovenor::core {

void consolePause() {
  const int fd = STDIN_FILENO;
  termios saved{};
  // Nobody can press a key into a pipe or a file: waiting there would hang
  // a launcher or script that keeps the other end open. The prompt is only
  // shown when the game really waits.
  if (!isatty(fd) || tcgetattr(fd, &saved) != 0) {
    return;
  }
  std::cout << "Press any key to continue . . ." << std::endl;
  // Raw enough to return on a single key, without waiting for Enter.
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &raw);
  char key = 0;
  // A read error or end of input ends the wait just like a key does.
  while (read(fd, &key, 1) < 0 && errno == EINTR) {
  }
  tcsetattr(fd, TCSANOW, &saved);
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

void fatalFileExit(std::ostream& stream, const std::string& message) {
  std::error_code error;
  const bool inRunDirectory =
      std::filesystem::is_directory("Shader", error) && std::filesystem::is_directory("Resources", error);
  if (inRunDirectory) {
    fatalExit(stream, message);
  }
  const std::filesystem::path here = std::filesystem::current_path(error);
  stream << message << std::endl;
  fatalExit(stream, "The game reads Shader/ and Resources/ from the directory it is started in (" +
                        here.string() +
                        "): start it from its run directory, or through the installed launcher.");
}

}  // namespace plinkastrovenor::core
