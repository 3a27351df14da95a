// The automatic render scale, the memory budget and their console lines.
#include "app/RenderScaleChoice.h"

#include <iomanip>

#include "render/RenderScale.h"

namespace plinkastrovenor::app {

// The cases are tried in order. A scale that the settings fix or ask to vary is returned without a
// console line, and the renderer's name counts only when the scale is automatic.
RenderScaleStart chooseRenderScale(const WindowSettings& settings, std::string_view rendererName,
                                   std::ostream& out) {
  if (!settings.automaticRenderScale) {
    // A dynamic scale starts from full size and ignores settings.renderScale: with a renderScale
    // of 0.5 and the dynamic flag set, the result is full scale and dynamic.
    return {settings.dynamicRenderScale ? render::kFullRenderScale : settings.renderScale,
            settings.dynamicRenderScale};
  }
  if (render::isSoftwareRenderer(rendererName)) {
    out << "Render scale dynamic: the software renderer " << rendererName << " holds "
        << settings.targetFramesPerSecond << " frames a second by drawing the scene at 0.25 to 1 times"
        << " the window's size; --render-scale 1 draws it at full size." << std::endl;
    return {render::kFullRenderScale, true};
  }
  const float scale = render::kFullRenderScale;
  out << "Render scale " << scale << ": the renderer " << rendererName
      << " draws the scene at the window's size; --render-scale 0.5 draws it at half size, for"
      << " more frames a second." << std::endl;
  return {scale, false};
}

void reportRenderTargetBudget(int32_t windowWidth, int32_t windowHeight, std::ostream& out) {
  const float largest = render::largestScaleWithin(render::kRenderTargetBudgetBytes, windowWidth, windowHeight);
  // When the budget allows full scale or more, nothing is held back and the console stays quiet.
  if (largest >= render::kFullRenderScale) {
    return;
  }
  constexpr double kMebibyte = 1024.0 * 1024.0;
  // std::fixed and the precision outlast the line on a stream that belongs to the caller, so both
  // are saved here and put back below.
  const std::ios::fmtflags flags = out.flags();
  const std::streamsize precision = out.precision();
  // Sizes print as whole MiB, the scale with three decimals: 0.5 shows as 0.500.
  out << std::fixed << std::setprecision(0) << "Render targets: a " << windowWidth << "x" << windowHeight
      << " window would need " << static_cast<double>(render::renderTargetBytes(windowWidth, windowHeight)) / kMebibyte
      << " MiB of them at full scale; the scene is drawn at no more than " << std::setprecision(3) << largest
      << " times the window's size to stay within "
      << std::setprecision(0) << static_cast<double>(render::kRenderTargetBudgetBytes) / kMebibyte << " MiB."
      << std::endl;
  out.flags(flags);
  out.precision(precision);
}

}  // namespace plinkastrovenor::app
