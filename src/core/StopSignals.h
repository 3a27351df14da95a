// The signals a terminal and a desktop session end programs with (SIGINT
// for Ctrl+C, SIGTERM, SIGHUP when the session goes) end the game the way
// closing its window does: the handler only notes the signal, and the frame
// loop, which looks at the note once a pass, ends the run in its own time,
// so the game in play is kept and every file is written whole. A second
// signal while the run ends ends the process at once, by that signal.
#pragma once

namespace plinkastrovenor::core {

class StopSignals {
 public:
  // Catches the three signals until destroyed; one that was ignored when
  // the game started (SIGHUP under nohup) stays ignored. One at a time per
  // process:
  // a signal handler can reach nothing but process-wide storage, so the
  // note is kept there and not in this object.
  StopSignals();
  // Puts back the handlers that were there before.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The first of the signals that arrived, 0 while none has.
  int caught() const;

  // "SIGINT", "SIGTERM", "SIGHUP"; "a signal" for any other.
  static const char* name(int signal);

  // The exit status of a run a signal ended: 128 + its number, the status
  // shells give a program the signal killed, so scripts and session
  // managers still see that the run was cut short and by what.
  static int exitStatus(int signal) { return 128 + signal; }
};

}  // namespace plinkastrovenor::core
