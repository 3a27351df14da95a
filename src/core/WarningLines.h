// Warnings that go to standard error and, when standard output is a log
// file (as the installed command makes it when the game starts from a
// desktop, where nobody reads standard error), into that log as well.
#pragma once

#include <ostream>
#include <streambuf>

namespace plinkastrovenor::core {

// Whether output written to the first descriptor should also go to the
// second: the second is a regular file and not the same file as the first.
bool alsoLogTo(int errorDescriptor, int logDescriptor);

class WarningLines : public std::ostream {
 public:
  // Writes to errors, and to log as well when `alsoLog`.
  WarningLines(std::ostream& errors, std::ostream& log, bool alsoLog);
  WarningLines(const WarningLines&) = delete;
  WarningLines& operator=(const WarningLines&) = delete;

 private:
  class Both : public std::streambuf {
   public:
    Both(std::streambuf* first, std::streambuf* second) : first_(first), second_(second) {}

   protected:
    int overflow(int c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

   private:
    std::streambuf* first_;
    std::streambuf* second_;  // null for none
  };
  Both both_;
};

}  // namespace plinkastrovenor::core
