// The automatic render scale and its console line.
#include "app/RenderScaleChoice.h"

#include "render/RenderScale.h"

namespace plinkastrovenor::app {

float chooseRenderScale(const WindowSettings& settings, std::string_view rendererName, std::ostream& out) {
  if (!settings.automaticRenderScale) {
    return settings.renderScale;
  }
  const float scale = render::automaticRenderScale(rendererName);
  if (render::isSoftwareRenderer(rendererName)) {
    out << "Render scale " << scale << ": the software renderer " << rendererName
        << " draws the scene at half the window's size; --render-scale 1 draws it at full size."
        << std::endl;
  } else {
    out << "Render scale " << scale << ": the renderer " << rendererName
        << " draws the scene at the window's size; --render-scale 0.5 draws it at half size, for"
        << " more frames a second." << std::endl;
  }
  return scale;
}

}  // namespace plinkastrovenor::app
