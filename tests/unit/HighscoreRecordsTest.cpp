// Reading the best score back from the highscore file's records, and
// writing a record whole or not at all.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "CaptureStdout.h"
#include "TextOf.h"
#include "game/HighscoreFile.h"

using plinkastrovenor::game::bestRecordedScore;
using plinkastrovenor::game::bestRecordedScoreInFile;
using plinkastrovenor::game::HighscoreFile;

TEST(HighscoreRecords, TheBestOfWellFormedLinesAndNothingElse) {
  const std::vector<std::pair<std::string, std::optional<double>>> cases = {
      {"", std::nullopt},
      {"score 12.50 highscore 225.94\n", 225.94},
      {"score 500.00 highscore 225.94\n", 500.0},
      {"score 1.00 highscore 1.00\nscore 3.00 highscore 3.00\nscore 2.00 highscore 3.00\n", 3.0},
      // The last line without its line end still counts.
      {"score 1.00 highscore 1.00\nscore 7.00 highscore 7.00", 7.0},
      {"score 7 highscore 7\r\n", 7.0},
      {"  score 7.00   highscore 8.00  \n", 8.0},
      // Malformed lines are passed over without a word.
      {"garbage\nscore 2.00 highscore 4.00\n", 4.0},
      {"score -5.00 highscore 9.00\n", std::nullopt},
      {"score 5.00 highscore nan\n", std::nullopt},
      {"score 5.00 highscore inf\n", std::nullopt},
      {"score 5.00 highscore 1e9\n", std::nullopt},
      {"score 5.00 highscore 9.00 more\n", std::nullopt},
      {"score 5.00 highscore\n", std::nullopt},
      {"score 5.00 best 9.00\n", std::nullopt},
      {"score .5 highscore 5.\n", std::nullopt},
      {std::string("score 5.00 highscore 9.\xff\n"), std::nullopt},
  };
  for (const auto& [text, best] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(bestRecordedScore(text), best);
  }
}

namespace {

class HighscoreFileRecords : public testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(folder_); }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("plink-records-" + std::to_string(::getpid()));
};

}  // namespace

TEST_F(HighscoreFileRecords, OnlyTheLastMebibyteOfARegularFileIsRead) {
  const long limit = plinkastrovenor::game::kHighscoreReadLimit;
  const std::string record = "score 900.00 highscore 900.00\n";
  const std::string filler(static_cast<size_t>(limit), 'x');
  const std::string record777 = "score 1.00 highscore 777.00\n";
  // Blank lines after the text up to one byte over the limit, so the read
  // begins at the text's second byte.
  auto padded = [limit](const std::string& text) {
    return text + std::string(static_cast<size_t>(limit) + 1 - text.size(), '\n');
  };
  struct Case {
    std::string name;
    std::string content;
    std::optional<double> best;
  };
  const std::vector<Case> cases = {
      {"plain", "score 1.00 highscore 42.00\n", 42.0},
      // A record before the last mebibyte is not seen.
      {"old record", record + filler + "\nscore 1.00 highscore 2.00\n", 2.0},
      // The read begins one byte into a line: the rest of it looks like a
      // record but is only a piece of one.
      {"cut line", padded("x" + record777), std::nullopt},
      // The read begins right after a line end: the first line is whole.
      {"whole first line", padded("\n" + record777), 777.0},
      {"binary", std::string("\0\1\2score 3.00 highscore 3.00\n", 29), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = path(c.name);
    std::ofstream(file, std::ios::binary) << c.content;
    EXPECT_EQ(bestRecordedScoreInFile(file), c.best);
  }
}

TEST_F(HighscoreFileRecords, AbsentUnreadableAndOddFilesGiveNothingAtOnce) {
  const std::string pipe = path("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string locked = path("locked");
  std::ofstream(locked) << "score 5.00 highscore 5.00\n";
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  const bool rootReadsAnyway = ::access(locked.c_str(), R_OK) == 0;
  for (const std::string& file : {path("absent"), folder_.string(), pipe, locked}) {
    SCOPED_TRACE(file);
    if (file == locked && rootReadsAnyway) {
      continue;
    }
    EXPECT_EQ(bestRecordedScoreInFile(file), std::nullopt);
  }
}

namespace {

// While it lives, no file of this process grows past `bytes`: a write that
// would goes only as far as the limit, the next one fails with EFBIG, as
// on a file system with that many bytes left.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    signalBefore_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    ::signal(SIGXFSZ, signalBefore_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
  void (*signalBefore_)(int) = SIG_DFL;
};

}  // namespace

TEST_F(HighscoreFileRecords, ARecordWithoutRoomForAllOfItLeavesTheFileAsItWas) {
  struct Case {
    std::string name;
    std::string before;
    size_t roomLeft;  // bytes the file may still grow by
  };
  const std::vector<Case> cases = {
      {"room for a few bytes", "score 1.00 highscore 1.00\n", 5},
      {"room for all but the line end", "score 1.00 highscore 1.00\n", 29},
      {"room for nothing", "score 1.00 highscore 1.00\n", 0},
      // The line end the last record lacked goes again as well.
      {"last line without its end", "score 1.00 highscore 1.00", 3},
      {"empty file", "", 10},
  };
  const std::string record = "score 497.00 highscore 497.00";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = path("highscore.txt");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.before;
    plinktest::CaptureStream err(std::cerr);
    {
      HighscoreFile records(file);
      const FileSizeLimit limit(c.before.size() + c.roomLeft);
      records.append(record);
    }
    EXPECT_EQ(plinktest::fileText(file), c.before);
    EXPECT_EQ(err.text(), "[Highscore] Couldn't record the game in " + file + ": File too large\n");
  }
  // With room enough the same record is written whole.
  const std::string file = path("highscore.txt");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "score 1.00 highscore 1.00";
  {
    HighscoreFile records(file);
    const FileSizeLimit limit(25 + 1 + record.size() + 1);
    records.append(record);
  }
  EXPECT_EQ(plinktest::fileText(file), "score 1.00 highscore 1.00\n" + record + "\n");
}
