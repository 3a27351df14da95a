// The pause before a fatal exit: the player gets to read the message first.
#pragma once

#include <iosfwd>
#include <string>

namespace plinkastrovenor::core {

// Prints the prompt and waits for one key press when standard input is a
// terminal; otherwise (closed, a file, a pipe that stays open: tests, a
// desktop launcher, a script) it returns at once without a prompt, so no run
// hangs here and nobody is asked for a key that nothing waits for.
void consolePause();

// Writes the message and a line end to the stream, pauses, and ends the
// process with exit status 1 at once: no destructors of process-wide
// resources run (their GL calls would race the driver's own teardown).
[[noreturn]] void fatalExit(std::ostream& stream, const std::string& message);

// The same for a file the game could not read. When the working directory
// lacks Shader/ or Resources/, a second line names the directory and says
// where the game must be started from.
[[noreturn]] void fatalFileExit(std::ostream& stream, const std::string& message);

}  // namespace plinkastrovenor::core
