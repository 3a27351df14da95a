// The one child-process spawner of the tests: what the child sees (closed
// standard input, working directory, environment, default signals) and what
// the test gets back (both streams, exit status or signal, the time-out).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>

#include "ChildProcess.h"

namespace {

struct ChildCase {
  std::string name;
  std::string script;  // for /bin/sh -c
  std::map<std::string, std::string> environment;
  double timeoutSeconds;
  int exitStatus;
  int signal;
  std::string out;
  std::string err;
};

TEST(ChildProcess, RunsTheChildAndReportsHowItEnded) {
  setenv("PLINK_CHILD_REMOVED", "still here", 1);
  const std::vector<ChildCase> cases = {
      {"both streams and the exit status", "echo out; echo err >&2; exit 3", {}, 10, 3, 0, "out\n", "err\n"},
      {"standard input is closed", "cat; echo done", {}, 10, 0, 0, "done\n", ""},
      {"working directory", "pwd", {}, 10, 0, 0, "/\n", ""},
      {"an empty value removes the variable",
       "echo \"$PLINK_CHILD_SET ${PLINK_CHILD_REMOVED-removed}\"",
       {{"PLINK_CHILD_SET", "set"}, {"PLINK_CHILD_REMOVED", ""}},
       10, 0, 0, "set removed\n", ""},
      {"termination at its default", "kill -TERM $$; sleep 5", {}, 10, -1, SIGTERM, "", ""},
      // Long enough for the shell to start and write on a loaded machine.
      {"killed at the time-out", "echo started; exec sleep 30", {}, 2.0, -1, SIGKILL, "started\n", ""},
  };
  for (const ChildCase& c : cases) {
    SCOPED_TRACE(c.name);
    const plinktest::ChildResult result =
        plinktest::runChild("/bin/sh", {"-c", c.script}, "/", c.environment, c.timeoutSeconds);
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    EXPECT_EQ(result.signal, c.signal);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
  unsetenv("PLINK_CHILD_REMOVED");
}

TEST(ChildProcess, WaitsForOutputPastAGivenOffset) {
  plinktest::ChildProcess child("/bin/sh", {"-c", "echo ready; sleep 0.2; echo ready; exec sleep 30"}, "/");
  ASSERT_TRUE(child.waitForOutput("ready\n", 10));
  EXPECT_TRUE(child.waitForOutput("ready\n", 10, 1));
  EXPECT_FALSE(child.waitForOutput("never", 0.3));
  child.sendSignal(SIGTERM);
  EXPECT_EQ(child.waitForExit(10), -1);
  EXPECT_EQ(child.signal(), SIGTERM);
}

// A child that could not be started has not succeeded: without a pipe there
// is no child to wait for, and the wait must not pick up some other process
// of the test (nor kill "every process" as pid -1 would).
TEST(ChildProcess, AChildThatCannotStartIsNeverReportedAsASuccess) {
  const pid_t tester = fork();
  ASSERT_GE(tester, 0);
  if (tester == 0) {
    // No descriptor above the lowest free one: pipe() fails.
    const int lowestFree = dup(STDIN_FILENO);
    close(lowestFree);
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(lowestFree);
    setrlimit(RLIMIT_NOFILE, &limit);
    plinktest::ChildProcess child("/bin/true", {}, "/");
    const bool failed = child.waitForExit(1.0) == -1 && child.signal() == 0;
    const plinktest::ChildResult result = plinktest::runChild("/bin/true", {}, "/", {}, 1.0);
    _exit(failed && result.exitStatus == -1 && result.signal == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(tester, &status, 0), tester);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
