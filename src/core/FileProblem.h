// Why a file the game needs cannot be read, in words for the player's
// console: the system's reason ("Permission denied") rather than a loader's.
#pragma once

#include <optional>
#include <string>

namespace plinkastrovenor::core {

// The reason the file cannot be read as a file: the system's error for
// opening it, "Is a directory", or "the file is empty". Nothing when it can
// be read, so the problem lies in what it holds.
std::optional<std::string> fileProblem(const std::string& path);

// fileProblem, or the given reason about the contents when the file itself
// can be read.
std::string whyUnreadable(const std::string& path, const std::string& contentsReason);

}  // namespace plinkastrovenor::core
