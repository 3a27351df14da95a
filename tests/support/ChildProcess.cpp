// fork/exec with two non-blocking pipes, polled while tests wait.
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace plinktest {

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point deadlineAfter(double seconds) {
  // The cast drops fractions of a millisecond: 0.0125 seconds gives 12 ms.
  return Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
}

// In the forked child: everything up to exec, which does not return.
[[noreturn]] void execChild(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& workingDirectory,
                            const std::map<std::string, std::string>& environment, const int outPipe[2],
                            const int errPipe[2]) {
  // As from a terminal, whatever the test runner ignores.
  ::signal(SIGINT, SIG_DFL);
  ::signal(SIGTERM, SIG_DFL);
  dup2(outPipe[1], STDOUT_FILENO);
  dup2(errPipe[1], STDERR_FILENO);
  const int devNull = open("/dev/null", O_RDONLY);
  dup2(devNull, STDIN_FILENO);
  close(outPipe[0]);
  close(errPipe[0]);
  if (chdir(workingDirectory.c_str()) != 0) {
    // _exit skips the exit handlers and stream flushes the fork copied from the test runner, which
    // would otherwise run a second time here.
    _exit(127);
  }
  for (const auto& [name, value] : environment) {
    if (value.empty()) {
      unsetenv(name.c_str());
    } else {
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  // argv[0] is the program itself and a null pointer ends the list: one argument "-v" gives
  // {program, "-v", nullptr}. execvp leaves the strings unchanged, which is why casting away const
  // is acceptable.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  execvp(program.c_str(), argv.data());
  _exit(127);
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& workingDirectory,
                           const std::map<std::string, std::string>& environment) {
  int outPipe[2];
  int errPipe[2];
  // Without a child there is nothing to wait for and nothing will arrive.
  exited_ = true;
  if (pipe(outPipe) != 0) {
    return;
  }
  if (pipe(errPipe) != 0) {
    close(outPipe[0]);
    close(outPipe[1]);
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    execChild(program, arguments, workingDirectory, environment, outPipe, errPipe);
  }
  // The parent must drop its copies of the write ends. While one stays open, read never reports
  // end of file and the last loop of waitForExit would not finish.
  close(outPipe[1]);
  close(errPipe[1]);
  if (pid_ < 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    return;
  }
  exited_ = false;
  outFd_ = outPipe[0];
  errFd_ = errPipe[0];
}

ChildProcess::~ChildProcess() {
  // Once waitForExit has reaped the child, its pid may be reused, so no signal may go to it any
  // more.
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (outFd_ >= 0) close(outFd_);
  if (errFd_ >= 0) close(errFd_);
}

// One round: waits up to the timeout, then reads at most 8192 bytes from each ready stream. poll
// skips entries whose descriptor is -1, so a closed stream needs no special case.
void ChildProcess::drain(int timeoutMilliseconds) {
  pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
  if (poll(fds, 2, timeoutMilliseconds) <= 0) {
    return;
  }
  std::string* sinks[2] = {&out_, &err_};
  int* descriptors[2] = {&outFd_, &errFd_};
  for (int i = 0; i < 2; ++i) {
    // A hang-up counts as ready too: output may still sit in the pipe, and only a read that
    // returns nothing leads to the close below.
    if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
      continue;
    }
    char buffer[8192];
    const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
    if (count > 0) {
      sinks[i]->append(buffer, static_cast<size_t>(count));
    } else {
      close(*descriptors[i]);
      *descriptors[i] = -1;
    }
  }
}

bool ChildProcess::waitForOutput(const std::string& text, double timeoutSeconds, size_t from) {
  const auto deadline = deadlineAfter(timeoutSeconds);
  // Each pass searches again from the same position, so text split over two reads is still found.
  // With both streams closed nothing more can arrive, and the wait ends early.
  while (out_.find(text, from) == std::string::npos) {
    if (Clock::now() > deadline || (outFd_ < 0 && errFd_ < 0)) {
      return false;
    }
    drain(50);
  }
  return true;
}

int ChildProcess::waitForExit(double timeoutSeconds) {
  const auto deadline = deadlineAfter(timeoutSeconds);
  while (!exited_) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      exited_ = true;
      // An exit with code 3 gives status 3 and signal 0; death by SIGTERM gives -1 and SIGTERM.
      exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      break;
    }
    if (Clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      exited_ = true;
      signal_ = SIGKILL;
      break;
    }
    // Reading while waiting keeps a talkative child from blocking on a full pipe and never
    // exiting.
    drain(50);
  }
  // Output written just before the end may still be in the pipes, so both are read until they
  // close.
  while (outFd_ >= 0 || errFd_ >= 0) {
    drain(100);
  }
  return exitStatus_;
}

void ChildProcess::sendSignal(int number) {
  if (pid_ > 0 && !exited_) {
    kill(pid_, number);
  }
}

const std::string& ChildProcess::out() {
  // A zero timeout picks up what has already arrived without waiting. The returned reference is to
  // the live buffer, which later drains extend.
  drain(0);
  return out_;
}

const std::string& ChildProcess::err() {
  drain(0);
  return err_;
}

ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& workingDirectory,
                     const std::map<std::string, std::string>& environment, double timeoutSeconds) {
  ChildProcess child(program, arguments, workingDirectory, environment);
  ChildResult result;
  result.exitStatus = child.waitForExit(timeoutSeconds);
  result.signal = child.signal();
  result.out = child.out();
  result.err = child.err();
  return result;
}

}  // namespace plinktest
