// The system's reason a file cannot be read, told apart from bad contents.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/FileProblem.h"

namespace fs = std::filesystem;
using plinkastrovenor::core::fileProblem;
using plinkastrovenor::core::whyUnreadable;

TEST(FileProblem, SaysWhyAFileCannotBeReadOrNothingWhenItCan) {
  const fs::path folder = fs::temp_directory_path() / ("plink-file-problem-" + std::to_string(::getpid()));
  fs::create_directories(folder / "directory");
  std::ofstream(folder / "readable") << "x";
  std::ofstream(folder / "empty").close();
  std::ofstream(folder / "locked") << "x";
  // Deleting a file depends on its folder's permissions, not its own, so remove_all still clears
  // this one.
  fs::permissions(folder / "locked", fs::perms::none);
  // Nobody writes to this pipe, so a plain blocking open for reading would hang the test;
  // fileProblem has to answer without waiting.
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  // Root passes access() despite the cleared permission bits, so the locked case cannot show its
  // error there and is skipped.
  const bool rootReadsAnyway = ::access((folder / "locked").c_str(), R_OK) == 0;
  struct Case {
    std::string name;
    std::optional<std::string> problem;
  };
  const std::vector<Case> cases = {
      {"readable", std::nullopt},
      {"absent", "No such file or directory"},
      {"directory", "Is a directory"},
      {"empty", "the file is empty"},
      {"pipe", "not a regular file"},
      {"locked", "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.name == "locked" && rootReadsAnyway) {
      continue;
    }
    const std::string path = (folder / c.name).string();
    EXPECT_EQ(fileProblem(path), c.problem);
    // A problem with the file wins over the caller's reason: absent gives "No such file or
    // directory", readable gives "bad contents".
    EXPECT_EQ(whyUnreadable(path, "bad contents"), c.problem.value_or("bad contents"));
  }
  fs::remove_all(folder);
}
