// Runs a program as a child process and collects what it printed, for the
// tests of fatal paths and for end-to-end runs.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace plinktest {

// A child process with both output streams collected as they arrive. It
// runs with standard input closed (so the console pause returns at once)
// and SIGINT and SIGTERM at their defaults, as from a terminal.
class ChildProcess {
 public:
  // Starts program (a path, or a name looked up on PATH) in
  // workingDirectory, with extra environment variables (an empty value
  // removes the variable, e.g. DISPLAY for a run without X).
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& workingDirectory,
               const std::map<std::string, std::string>& environment = {});
  ~ChildProcess();  // kills the child if it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Waits until standard output holds text (after its first `from`
  // characters); true when it arrived in time.
  bool waitForOutput(const std::string& text, double timeoutSeconds = 30.0, size_t from = 0);
  // Waits for the process to end and for both streams to close; returns its
  // exit status, or -1 after a signal or time-out (then it is killed).
  int waitForExit(double timeoutSeconds = 30.0);

  // Sends a signal to the child while it runs.
  void sendSignal(int number);

  const std::string& out();
  const std::string& err();
  int signal() const { return signal_; }

 protected:
  pid_t pid() const { return pid_; }

 private:
  void drain(int timeoutMilliseconds);

  pid_t pid_ = -1;
  int outFd_ = -1;
  int errFd_ = -1;
  std::string out_;
  std::string err_;
  int exitStatus_ = -1;
  int signal_ = 0;
  bool exited_ = false;
};

struct ChildResult {
  int exitStatus = -1;  // exit status, or -1 when the child did not exit normally
  int signal = 0;       // the signal that ended the child, or 0
  std::string out;
  std::string err;
};

// Runs a ChildProcess to its end; it is killed after timeoutSeconds.
ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& workingDirectory,
                     const std::map<std::string, std::string>& environment = {},
                     double timeoutSeconds = 60.0);

}  // namespace plinktest
