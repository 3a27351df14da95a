// The render scale's rules: which renderers count as software, the scale
// "auto" picks and the line it prints, and the scaled sizes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/RenderScaleChoice.h"
#include "render/RenderScale.h"

namespace app = plinkastrovenor::app;
namespace render = plinkastrovenor::render;

TEST(RenderScale, SoftwareRenderersAreKnownByName) {
  const struct {
    const char* renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI swrast", true},
      {"LLVMPIPE", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6)", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.renderer);
    EXPECT_EQ(render::isSoftwareRenderer(c.renderer), c.software);
    EXPECT_FLOAT_EQ(render::automaticRenderScale(c.renderer), c.software ? 0.5f : 1.0f);
  }
}

TEST(RenderScale, ScaledSidesRoundAndKeepAPixel) {
  const struct {
    int32_t side;
    float scale;
    int32_t scaled;
  } cases[] = {
      {1280, 1.0f, 1280}, {1280, 0.5f, 640}, {1024, 0.75f, 768}, {801, 0.5f, 401},
      {799, 0.25f, 200},  {1, 0.25f, 1},     {2, 0.25f, 1},      {16384, 0.25f, 4096},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.side) + " x " + std::to_string(c.scale));
    EXPECT_EQ(render::scaledSide(c.side, c.scale), c.scaled);
  }
}

TEST(RenderScale, AutoChoosesForTheRendererAndSaysHowToChange) {
  const struct {
    bool automatic;
    float given;
    const char* renderer;
    float chosen;
    const char* line;  // part of the console line; nullptr: nothing printed
  } cases[] = {
      {true, 1.0f, "llvmpipe (LLVM 15.0.6, 256 bits)", 0.5f,
       "Render scale 0.5: the software renderer llvmpipe (LLVM 15.0.6, 256 bits) draws the scene at half the "
       "window's size; --render-scale 1 draws it at full size.\n"},
      {true, 1.0f, "NVIDIA GeForce GTX 1060/PCIe/SSE2", 1.0f, "Render scale 1: the renderer NVIDIA"},
      {false, 0.75f, "llvmpipe", 0.75f, nullptr},
      {false, 1.0f, "softpipe", 1.0f, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.renderer);
    app::WindowSettings settings;
    settings.automaticRenderScale = c.automatic;
    settings.renderScale = c.given;
    std::ostringstream out;
    EXPECT_FLOAT_EQ(app::chooseRenderScale(settings, c.renderer, out), c.chosen);
    if (c.line == nullptr) {
      EXPECT_EQ(out.str(), "");
      continue;
    }
    EXPECT_EQ(out.str().find(c.line), 0u) << out.str();
    // One line, and it names the option that changes the choice.
    EXPECT_EQ(out.str().find('\n'), out.str().size() - 1);
    EXPECT_NE(out.str().find("--render-scale"), std::string::npos);
  }
}
