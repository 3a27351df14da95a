// What the settings file's reader and writer agree on: how large a file
// they handle, how a key binding's name begins, and how a line's parts are
// trimmed.
#pragma once

#include <cstddef>
#include <string>

namespace plinkastrovenor::app {

// The reader reads no more than this; the writer keeps its hands off a
// larger file, whose rest it would lose.
inline constexpr std::size_t kLargestSettingsFile = 1024 * 1024;
// "key.fire = ..." binds the action named after the prefix.
inline constexpr const char* kKeyPrefix = "key.";

// The text without the blanks, tabs and carriage returns around it.
inline std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) {
    return "";
  }
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace plinkastrovenor::app
