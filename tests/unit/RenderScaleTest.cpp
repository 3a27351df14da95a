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
    bool dynamic;
    float given;
    const char* renderer;
    float chosen;
    bool chosenDynamic;
    const char* line;  // part of the console line; nullptr: nothing printed
  } cases[] = {
      {true, false, 1.0f, "llvmpipe (LLVM 15.0.6, 256 bits)", 1.0f, true,
       "Render scale dynamic: the software renderer llvmpipe (LLVM 15.0.6, 256 bits) holds 30 frames a second "
       "by drawing the scene at 0.25 to 1 times the window's size; --render-scale 1 draws it at full size.\n"},
      {true, false, 1.0f, "NVIDIA GeForce GTX 1060/PCIe/SSE2", 1.0f, false, "Render scale 1: the renderer NVIDIA"},
      {false, false, 0.75f, "llvmpipe", 0.75f, false, nullptr},
      {false, false, 1.0f, "softpipe", 1.0f, false, nullptr},
      // Asked for by name: dynamic on any renderer, without a word.
      {false, true, 1.0f, "NVIDIA GeForce GTX 1060/PCIe/SSE2", 1.0f, true, nullptr},
      {false, true, 1.0f, "llvmpipe", 1.0f, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.renderer);
    app::WindowSettings settings;
    settings.automaticRenderScale = c.automatic;
    settings.dynamicRenderScale = c.dynamic;
    settings.renderScale = c.given;
    std::ostringstream out;
    const app::RenderScaleStart start = app::chooseRenderScale(settings, c.renderer, out);
    EXPECT_FLOAT_EQ(start.scale, c.chosen);
    EXPECT_EQ(start.dynamic, c.chosenDynamic);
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

TEST(RenderScale, AHugeWindowsTargetsKeepWithinTheBudget) {
  const struct {
    int32_t width;
    int32_t height;
    float largest;  // 1: the targets fit at full scale
  } cases[] = {
      {640, 480, 1.0f}, {1920, 1080, 1.0f}, {3840, 2160, 1.0f},
      {7680, 4320, 0.0f}, {16384, 16384, 0.0f}, {16384, 1, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const float largest = render::largestScaleWithin(render::kRenderTargetBudgetBytes, c.width, c.height);
    std::ostringstream out;
    app::reportRenderTargetBudget(c.width, c.height, out);
    if (c.largest == 1.0f) {
      EXPECT_FLOAT_EQ(largest, 1.0f);
      EXPECT_EQ(out.str(), "");
      continue;
    }
    EXPECT_LT(largest, 1.0f);
    // The targets fit, and not by much less than they could.
    const int64_t bytes =
        render::renderTargetBytes(render::scaledSide(c.width, largest), render::scaledSide(c.height, largest));
    EXPECT_LE(bytes, render::kRenderTargetBudgetBytes);
    EXPECT_GT(bytes, render::kRenderTargetBudgetBytes * 9 / 10);
    // One line that names the window, the scale and the budget.
    EXPECT_EQ(out.str().rfind("Render targets: a " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                                  " window would need ", 0), 0u) << out.str();
    EXPECT_NE(out.str().find("within 512 MiB."), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find('\n'), out.str().size() - 1);
  }
}

TEST(RenderScale, TargetBytesCountEveryImage) {
  // Four half-float images, the depth and the picture at the scene's size,
  // two half-float images at half of it (rounded up).
  EXPECT_EQ(render::renderTargetBytes(2, 2), 4 * (4 * 8 + 4 + 4) + 1 * 2 * 8);
  EXPECT_EQ(render::renderTargetBytes(3, 1), 3 * (4 * 8 + 4 + 4) + 2 * 2 * 8);
}
