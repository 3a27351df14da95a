// The colours and the title's place that the screens' run-time text
// shares, so that the menu, its options, the table of best games, the
// pause and the HUD's own lines read as one set.
#pragma once

#include <glm/vec3.hpp>

namespace plinkastrovenor::ui {

// A text screen's title.
inline const glm::vec3 kHeadlineColour(1.0f, 0.86f, 0.35f);
// Amber, as the HUD's labels: values, the daily challenge, keys to press.
inline const glm::vec3 kAmberColour(1.0f, 0.78f, 0.22f);
// Headings, names and lines of keys that stay in the background.
inline const glm::vec3 kQuietColour(0.6f, 0.6f, 0.58f);
// The chosen entry or row, the one blue line on the screen.
inline const glm::vec3 kSelectedColour(0.45f, 0.6f, 1.0f);

// Where a text screen's title stands, and how large.
inline constexpr float kScreenTitleY = 0.78f;
inline constexpr float kScreenTitleScale = 0.5f;

}  // namespace plinkastrovenor::ui
