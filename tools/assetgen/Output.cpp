// File output of the generator.
#include "Output.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace assetgen {

// Writes generated files in whole and treats any detected error as final: the helpers report
// through fail, which exits at once, so callers have no error result to check.
void fail(const std::string& message) {
  std::cerr << "assetgen: " << message << std::endl;
  std::exit(1);
}

void makeDirectories(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) fail("cannot create directory " + path + ": " + error.message());
}

void writeTextFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  // A failed open also leaves the stream in a failed state, so this one check covers opening and
  // writing.
  if (!file) fail("cannot write " + path);
}

void writeBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) fail("cannot write " + path);
}

}  // namespace assetgen
