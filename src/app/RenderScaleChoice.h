// The render scale the game starts with: the one given, or for "auto" the
// one that suits the renderer, announced on the console; and the line that
// says when a huge window's render targets do not fit at full scale.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

#include "app/CommandLine.h"

namespace plinkastrovenor::app {

struct RenderScaleStart {
  float scale = 1.0f;
  // Whether the scale then changes from frame to frame to hold a frame rate.
  bool dynamic = false;
};

// settings.renderScale, or the dynamic scale when the settings ask for it,
// or with settings.automaticRenderScale the scale for the renderer named
// (GL_RENDERER): dynamic on a software renderer, full on any other, after
// one line on `out` that says which was chosen for which renderer and how
// to choose another.
RenderScaleStart chooseRenderScale(const WindowSettings& settings, std::string_view rendererName,
                                   std::ostream& out);

// One line on `out` when the render targets of a window of this size would
// not fit the memory budget at full scale, saying the scale they get
// instead; nothing otherwise.
void reportRenderTargetBudget(int32_t windowWidth, int32_t windowHeight, std::ostream& out);

}  // namespace plinkastrovenor::app
