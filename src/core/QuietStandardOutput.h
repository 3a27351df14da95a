// Standard output swallowed for a scope: the game's lines while a kept game
// is checked without a window, or while a benchmark starts levels. The
// text is still formatted; only the writing is skipped.
#pragma once

#include <iostream>
#include <streambuf>

namespace plinkastrovenor::core {

class QuietStandardOutput {
 public:
  QuietStandardOutput() : before_(std::cout.rdbuf(&discard_)) {}
  ~QuietStandardOutput() { std::cout.rdbuf(before_); }
  QuietStandardOutput(const QuietStandardOutput&) = delete;
  QuietStandardOutput& operator=(const QuietStandardOutput&) = delete;

 private:
  class DiscardingBuffer : public std::streambuf {
   protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char* /*text*/, std::streamsize count) override { return count; }
  };
  DiscardingBuffer discard_;
  std::streambuf* before_;
};

}  // namespace plinkastrovenor::core
