// Child process with non-blocking pipes, polled while tests wait.
#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace plinktest {

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point deadlineAfter(double seconds) {
  return Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
}

}  // namespace

GameProcess::GameProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory,
                         const std::map<std::string, std::string>& environment) {
  int outPipe[2];
  int errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) {
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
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
      _exit(127);
    }
    for (const auto& [name, value] : environment) {
      if (value.empty()) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& argument : arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(outPipe[1]);
  close(errPipe[1]);
  outFd_ = outPipe[0];
  errFd_ = errPipe[0];
}

GameProcess::~GameProcess() {
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (outFd_ >= 0) close(outFd_);
  if (errFd_ >= 0) close(errFd_);
}

void GameProcess::drain(int timeoutMilliseconds) {
  pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
  if (poll(fds, 2, timeoutMilliseconds) <= 0) {
    return;
  }
  std::string* sinks[2] = {&out_, &err_};
  int* descriptors[2] = {&outFd_, &errFd_};
  for (int i = 0; i < 2; ++i) {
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

bool GameProcess::waitForOutput(const std::string& text, double timeoutSeconds, size_t from) {
  const auto deadline = deadlineAfter(timeoutSeconds);
  while (out_.find(text, from) == std::string::npos) {
    if (Clock::now() > deadline || (outFd_ < 0 && errFd_ < 0)) {
      return false;
    }
    drain(50);
  }
  return true;
}

int GameProcess::waitForExit(double timeoutSeconds) {
  const auto deadline = deadlineAfter(timeoutSeconds);
  while (!exited_) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      exited_ = true;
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
    drain(50);
  }
  while (outFd_ >= 0 || errFd_ >= 0) {
    drain(100);
  }
  return exitStatus_;
}

namespace {

// Shell words that put the id of the process's mapped window into $w.
std::string findWindow(pid_t pid) {
  return "w=$(timeout 20 xdotool search --sync --onlyvisible --pid " + std::to_string(pid) +
         " 2>/dev/null | tail -n 1) && [ -n \"$w\" ]";
}

}  // namespace

bool GameProcess::xdotool(const std::string& command) {
  // Without a window manager, keys go to the focused window (or the one
  // under the pointer) only, so the game's window gets the focus first.
  const std::string focus = findWindow(pid_) + " && xdotool windowfocus \"$w\"";
  const std::string line = "(" + focus + ") >/dev/null 2>&1; xdotool " + command + " >/dev/null 2>&1";
  return std::system(line.c_str()) == 0;
}

bool GameProcess::onWindow(const std::string& command) {
  const std::string line = "(" + findWindow(pid_) + " && xdotool " + command + " \"$w\") >/dev/null 2>&1";
  return std::system(line.c_str()) == 0;
}

bool GameProcess::screenshot(const std::string& pngPath) {
  const std::string line =
      "(" + findWindow(pid_) + " && import -window \"$w\" 'png:" + pngPath + "') >/dev/null 2>&1";
  return std::system(line.c_str()) == 0;
}

void GameProcess::sendSignal(int number) {
  if (pid_ > 0 && !exited_) {
    kill(pid_, number);
  }
}

const std::string& GameProcess::out() {
  drain(0);
  return out_;
}

const std::string& GameProcess::err() {
  drain(0);
  return err_;
}

bool hasSanitizerReport(const std::string& text) {
  return text.find("Sanitizer") != std::string::npos || text.find("runtime error:") != std::string::npos;
}

std::string copyRunDirectory(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path source = PLINK_RUN_DIR;
  const fs::path target =
      fs::temp_directory_path() / ("plink-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(target);
  fs::create_directories(target);
  fs::copy(PLINK_EXECUTABLE, target / "plinkastrovenor");
  // Shader/ is a link in the build; the copy gets real files to break.
  fs::copy(fs::canonical(source / "Shader"), target / "Shader", fs::copy_options::recursive);
  if (fs::exists(source / "Resources")) {
    fs::copy(source / "Resources", target / "Resources", fs::copy_options::recursive);
  }
  return target.string();
}

}  // namespace plinktest
