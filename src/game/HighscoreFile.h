// "highscore.txt" held open for appending only: the game never creates or
// truncates it, and a record that cannot be written is reported, not lost
// in silence.
#pragma once

#include <string>

namespace plinkastrovenor::game {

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
  // error says so with the reason.
  void append(const std::string& line);

  bool isOpen() const { return fd_ >= 0; }

 private:
  bool endsWithLineEnd() const;
  void reportFailure(int error) const;

  std::string path_;
  int fd_ = -1;
  int openError_ = 0;
};

}  // namespace plinkastrovenor::game
