// Small text helpers the tests share: how often a part stands in a text,
// and a whole file's bytes.
#pragma once

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>

namespace plinktest {

inline std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Empty when the file cannot be read.
inline std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace plinktest
