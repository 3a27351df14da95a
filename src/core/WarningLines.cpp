// A stream that writes to two.
#include "core/WarningLines.h"

#include <sys/stat.h>

namespace plinkastrovenor::core {

// Passes text written to one stream into two buffers, the first alone deciding a write's success.
// alsoLogTo compares device and inode, so one file behind both descriptors is not written twice.
bool alsoLogTo(int errorDescriptor, int logDescriptor) {
  struct stat log {};
  struct stat errors {};
  if (::fstat(logDescriptor, &log) != 0 || !S_ISREG(log.st_mode)) {
    return false;
  }
  const bool sameFile =
      ::fstat(errorDescriptor, &errors) == 0 && errors.st_dev == log.st_dev && errors.st_ino == log.st_ino;
  return !sameFile;
}

WarningLines::WarningLines(std::ostream& errors, std::ostream& log, bool alsoLog)
    : std::ostream(nullptr), both_(errors.rdbuf(), alsoLog ? log.rdbuf() : nullptr) {
  // The base is built before both_, so it starts without a buffer; attaching one here also clears
  // the badbit that null set.
  rdbuf(&both_);
}

int WarningLines::Both::overflow(int c) {
  if (c == traits_type::eof()) {
    return traits_type::not_eof(c);
  }
  const char character = traits_type::to_char_type(c);
  return xsputn(&character, 1) == 1 ? c : traits_type::eof();
}

std::streamsize WarningLines::Both::xsputn(const char* text, std::streamsize count) {
  const std::streamsize written = first_->sputn(text, count);
  if (second_ != nullptr) {
    second_->sputn(text, count);
  }
  return written;
}

int WarningLines::Both::sync() {
  // Both are flushed before either result counts, so a failing first does not leave the second
  // unflushed.
  const int first = first_->pubsync();
  const int second = second_ != nullptr ? second_->pubsync() : 0;
  return first == 0 && second == 0 ? 0 : -1;
}

}  // namespace plinkastrovenor::core
