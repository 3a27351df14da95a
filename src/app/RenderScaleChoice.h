// The render scale the game starts with: the one given, or for "auto" the
// one that suits the renderer, announced on the console.
#pragma once

#include <ostream>
#include <string_view>

#include "app/CommandLine.h"

namespace plinkastrovenor::app {

// settings.renderScale, or with settings.automaticRenderScale the scale for
// the renderer named (GL_RENDERER), after one line on `out` that says which
// scale was chosen for which renderer and how to choose another.
float chooseRenderScale(const WindowSettings& settings, std::string_view rendererName, std::ostream& out);

}  // namespace plinkastrovenor::app
