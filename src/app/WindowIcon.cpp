// Icon images through FreeImage, turned into GLFW's rows of RGBA from the top.
#include "app/WindowIcon.h"

#include <FreeImage.h>
#include <GLFW/glfw3.h>

#include <ostream>

#include "core/FileProblem.h"
#include "render/ImageFile.h"

namespace plinkastrovenor::app {

namespace {

// One icon as GLFW takes it: width x height pixels of RGBA bytes, top row
// first.
struct IconPixels {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
};

IconPixels toRgbaTopDown(FIBITMAP* image) {
  IconPixels icon;
  icon.width = static_cast<int>(FreeImage_GetWidth(image));
  icon.height = static_cast<int>(FreeImage_GetHeight(image));
  icon.rgba.reserve(static_cast<size_t>(icon.width * icon.height * 4));
  // FreeImage keeps rows bottom first, 32-bit pixels as BGRA in memory.
  for (int y = icon.height - 1; y >= 0; --y) {
    const BYTE* row = FreeImage_GetScanLine(image, y);
    for (int x = 0; x < icon.width; ++x) {
      const BYTE* pixel = row + 4 * x;
      icon.rgba.insert(icon.rgba.end(), {pixel[FI_RGBA_RED], pixel[FI_RGBA_GREEN], pixel[FI_RGBA_BLUE],
                                         pixel[FI_RGBA_ALPHA]});
    }
  }
  return icon;
}

}  // namespace

const std::vector<std::string>& windowIconFiles() {
  static const std::vector<std::string> files = {"Resources/icons/plinkastrovenor-32.png",
                                                 "Resources/icons/plinkastrovenor-48.png",
                                                 "Resources/icons/plinkastrovenor-64.png"};
  return files;
}

int setWindowIcon(GLFWwindow* gameWindow, std::ostream& warnings) {
  std::vector<IconPixels> icons;
  for (const std::string& file : windowIconFiles()) {
    const render::Bitmap image = render::loadImage32(file);
    if (!image) {
      warnings << "[Window] No icon from " << file << ": " << core::whyUnreadable(file, render::kNotAnImage)
               << std::endl;
      continue;
    }
    icons.push_back(toRgbaTopDown(image.get()));
  }
  if (icons.empty()) {
    return 0;
  }
  std::vector<GLFWimage> images;
  for (IconPixels& icon : icons) {
    images.push_back(GLFWimage{icon.width, icon.height, icon.rgba.data()});
  }
  glfwSetWindowIcon(gameWindow, static_cast<int>(images.size()), images.data());
  return static_cast<int>(images.size());
}

}  // namespace plinkastrovenor::app
