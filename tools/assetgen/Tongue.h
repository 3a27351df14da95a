// The skinned tongue and its one animation clip.
#pragma once

#include <string>

namespace assetgen {

// Clip times in seconds. The game sways the tongue between the two rest
// times and plays a shot from the first to the clip's end less 0.2 s.
inline constexpr float kTongueSwayStart = 0.38f;
inline constexpr float kTongueSwayEnd = 0.53f;
inline constexpr float kTongueClipLength = 1.3f;
inline constexpr int kTongueBones = 10;

void generateTongue(const std::string& resources);

}  // namespace assetgen
