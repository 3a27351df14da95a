// The pause before a fatal exit: the player gets to read the message first.
#pragma once

#include <iosfwd>
#include <string>

namespace plinkastrovenor::core {

// Waits for one key press on standard input; returns at once at end of input,
// so a run without a console (tests, a desktop launcher) never hangs here.
void consolePause();

// Writes the message and a line end to the stream, pauses, and ends the
// process with exit status 1 at once: no destructors of process-wide
// resources run (their GL calls would race the driver's own teardown).
[[noreturn]] void fatalExit(std::ostream& stream, const std::string& message);

}  // namespace plinkastrovenor::core
