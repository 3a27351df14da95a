// File output of the generator: directories and whole files in one go.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Creates the directory and its parents; ends the program on failure.
void makeDirectories(const std::string& path);
// Writes the whole file, replacing it; ends the program on failure.
void writeTextFile(const std::string& path, const std::string& text);
void writeBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes);
// Ends the generator with a message on standard error and exit status 1.
[[noreturn]] void fail(const std::string& message);

}  // namespace assetgen
