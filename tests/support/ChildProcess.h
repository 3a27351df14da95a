// Runs a program as a child process and collects what it printed, for the
// tests of fatal paths and for end-to-end runs.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace plinktest {

struct ChildResult {
  int exitStatus = -1;  // exit status, or -1 when the child did not exit normally
  int signal = 0;       // the signal that ended the child, or 0
  std::string out;
  std::string err;
};

// Runs program with arguments in workingDirectory, standard input closed
// (so the console pause returns at once), with extra environment variables
// (an empty value removes the variable).
// The child is killed after timeoutSeconds.
ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& workingDirectory,
                     const std::map<std::string, std::string>& environment = {},
                     double timeoutSeconds = 60.0);

}  // namespace plinktest
