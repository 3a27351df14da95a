// The window carries the game's icons in the sizes generated, as X shows
// them to docks and task bars (_NET_WM_ICON: width, height, ARGB pixels).
// Google Test goes before Xlib, whose None macro its headers cannot take.
#include <gtest/gtest.h>
// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "AppWorld.h"
#include "GlTestFiles.h"
#include "app/Window.h"
#include "app/WindowIcon.h"

namespace app = plinkastrovenor::app;
using plinktest::appWorld;

namespace {

// The sizes (width x height) of the icons the window carries, and whether
// every icon has opaque pixels in its middle.
struct CarriedIcons {
  std::vector<std::string> sizes;
  bool opaqueMiddles = true;
};

CarriedIcons carriedIcons() {
  glfwPollEvents();
  Display* display = glfwGetX11Display();
  XSync(display, False);
  const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  CarriedIcons icons;
  if (XGetWindowProperty(display, glfwGetX11Window(appWorld().window.handle), property, 0, 1 << 20, False, XA_CARDINAL, &type,
                         &format, &count, &left, &data) != Success || !data) {
    return icons;
  }
  // 32-bit properties come as longs, one value each.
  const auto* values = reinterpret_cast<const unsigned long*>(data);
  for (unsigned long at = 0; at + 2 <= count;) {
    const unsigned long width = values[at];
    const unsigned long height = values[at + 1];
    icons.sizes.push_back(std::to_string(width) + "x" + std::to_string(height));
    const unsigned long middle = values[at + 2 + (height / 2) * width + width / 2];
    // ARGB in the low 32 bits; what lies above them is not the icon's.
    icons.opaqueMiddles = icons.opaqueMiddles && ((middle >> 24) & 0xff) == 0xff;
    at += 2 + width * height;
  }
  XFree(data);
  return icons;
}

}  // namespace

TEST(WindowIcon, TheWindowCarriesTheGeneratedIconsInEachSize) {
  std::ostringstream warnings;
  EXPECT_EQ(app::setWindowIcon(appWorld().window.handle, warnings), 3);
  EXPECT_EQ(warnings.str(), "");
  const CarriedIcons icons = carriedIcons();
  EXPECT_EQ(icons.sizes, (std::vector<std::string>{"32x32", "48x48", "64x64"}));
  EXPECT_TRUE(icons.opaqueMiddles);
}

TEST(WindowIcon, AMissingIconFileIsNamedAndTheOthersStillCount) {
  plinktest::TempDir dir;
  std::filesystem::create_directories(dir.path() / "Resources/icons");
  std::filesystem::copy_file(std::string(PLINK_RUN_DIR) + "/Resources/icons/plinkastrovenor-48.png",
                             dir.path() / "Resources/icons/plinkastrovenor-48.png");
  plinktest::ScopedWorkingDirectory cwd(dir.path());
  std::ostringstream warnings;
  EXPECT_EQ(app::setWindowIcon(appWorld().window.handle, warnings), 1);
  EXPECT_EQ(warnings.str(),
            "[Window] No icon from Resources/icons/plinkastrovenor-32.png: No such file or directory\n"
            "[Window] No icon from Resources/icons/plinkastrovenor-64.png: No such file or directory\n");
  EXPECT_EQ(carriedIcons().sizes, std::vector<std::string>{"48x48"});
}
