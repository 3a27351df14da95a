// The stop signals' handler and its note.
#include "core/StopSignals.h"

#include <signal.h>

#include <array>
#include <cassert>

namespace plinkastrovenor::core {

namespace {

constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};

// Written by the handler, read by the frame loop: the only state a handler
// may touch safely.
volatile sig_atomic_t caughtSignal = 0;
std::array<struct sigaction, kStopSignals.size()> handlersBefore{};
bool installed = false;

extern "C" void noteStopSignal(int number) {
  if (caughtSignal != 0) {
    // Asked twice: the player or the session will not wait for the run
    // to end in order. Default action, then the signal again.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(number, &byDefault, nullptr);
    raise(number);
    return;
  }
  caughtSignal = number;
}

}  // namespace

StopSignals::StopSignals() {
  assert(!installed && "one StopSignals at a time");
  installed = true;
  caughtSignal = 0;
  struct sigaction catcher {};
  catcher.sa_handler = noteStopSignal;
  sigemptyset(&catcher.sa_mask);
  // Every stop signal waits while the handler runs for another, so the
  // first one is the one noted. Interrupted system calls go on: the note
  // is looked at once a frame, which never waits long.
  for (const int number : kStopSignals) {
    sigaddset(&catcher.sa_mask, number);
  }
  catcher.sa_flags = SA_RESTART;
  for (size_t k = 0; k < kStopSignals.size(); ++k) {
    sigaction(kStopSignals[k], nullptr, &handlersBefore[k]);
    if (handlersBefore[k].sa_handler != SIG_IGN) {
      sigaction(kStopSignals[k], &catcher, nullptr);
    }
  }
}

StopSignals::~StopSignals() {
  for (size_t k = 0; k < kStopSignals.size(); ++k) {
    sigaction(kStopSignals[k], &handlersBefore[k], nullptr);
  }
  installed = false;
}

int StopSignals::caught() const { return caughtSignal; }

const char* StopSignals::name(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "a signal";
  }
}

}  // namespace plinkastrovenor::core
