// Captures std::cout (and optionally std::cerr) for the lifetime of a scope.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

namespace plinktest {

class CaptureStream {
 public:
  // Members initialize in declaration order, so buffer_ exists before saved_ swaps it in and keeps
  // the stream's previous buffer.
  explicit CaptureStream(std::ostream& stream = std::cout)
      : stream_(stream), saved_(stream.rdbuf(buffer_.rdbuf())), savedFlags_(stream.flags()) {}
  ~CaptureStream() {
    // Members are destroyed after this body, so the stream lets go of buffer_ while it still
    // exists.
    stream_.rdbuf(saved_);
    stream_.flags(savedFlags_);
  }
  CaptureStream(const CaptureStream&) = delete;
  CaptureStream& operator=(const CaptureStream&) = delete;

  std::string text() const { return buffer_.str(); }

 private:
  std::ostream& stream_;
  std::ostringstream buffer_;
  std::streambuf* saved_;
  std::ios::fmtflags savedFlags_;
};

}  // namespace plinktest
