// "highscore.txt" held open for appending only: the game never creates or
// truncates it, and a record that cannot be written is reported, not lost
// in silence.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

namespace plinkastrovenor::game {

// The best score in records as the game writes them, one a line: "score S
// highscore H", both numbers non-negative decimals. Lines of any other form
// are passed over without a word; nothing when no line is well formed.
std::optional<double> bestRecordedScore(const std::string& records);

// The same for the file at path, reading only its last kHighscoreReadLimit
// bytes (from the first whole line in them), and only from a regular file:
// a damaged, huge or odd file (a named pipe, a device) never holds up the
// start. Nothing when it is absent, unreadable or holds no record.
std::optional<double> bestRecordedScoreInFile(const std::string& path);

constexpr long kHighscoreReadLimit = 1024 * 1024;

class HighscoreFile {
 public:
  // Opens an existing file for appending; an absent file stays absent and
  // every record is then dropped without a word.
  explicit HighscoreFile(std::string path);
  ~HighscoreFile();
  HighscoreFile(const HighscoreFile&) = delete;
  HighscoreFile& operator=(const HighscoreFile&) = delete;

  // Appends the line and its line end in one write, so records of two games
  // in the same directory never overwrite each other. A file whose last line
  // has no line end gets one first. When the file is there but cannot be
  // written (read-only, a directory, a full disk), one line on standard
  // error says so with the reason. A record is whole or absent: one that
  // could be written only in part (the disk filled up) is cut off again,
  // leaving the file as it was.
  void append(const std::string& line);

  bool isOpen() const { return fd_ >= 0 || isPipe_; }

 private:
  bool endsWithLineEnd() const;
  // The file's size; nothing for anything but a regular file.
  std::optional<off_t> regularFileSize() const;
  // Cuts the file back to sizeBefore after `written` bytes of a record.
  void takeBackPartOfRecord(std::optional<off_t> sizeBefore, size_t written) const;
  void reportFailure(const std::string& reason) const;
  // A named pipe is opened afresh for each record, so a pipe without a
  // reader is told apart from one with a reader.
  void appendToPipe(const std::string& record) const;

  std::string path_;
  int fd_ = -1;
  int openError_ = 0;
  bool isPipe_ = false;
};

}  // namespace plinkastrovenor::game
