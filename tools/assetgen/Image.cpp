// PNG output and image input through FreeImage.
#include "Image.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>

#include "Output.h"

namespace assetgen {

// Moves pictures between float RGBA in memory and image files by way of FreeImage bitmaps. Saving
// clamps and rounds each channel to a byte and loading divides by 255, so values outside 0 to 1 do
// not survive a round trip. Both directions turn the rows over, because row 0 is the top here. A
// failed save goes to fail(), while a failed load returns an empty image for the caller to check.
Image::Image(int w, int h, const glm::vec4& fill)
    : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}

glm::vec4 Image::sample(float u, float v) const {
  // Pixel centres lie at half-integers, hence the 0.5. With width 4, u = 0.5 gives x = 1.5, an
  // even blend of columns 1 and 2, while u = 0 gives -0.5, clamped to column 0. The image needs at
  // least one pixel, as the upper bound is width - 1.
  const float x = std::clamp(u * static_cast<float>(width) - 0.5f, 0.0f, static_cast<float>(width - 1));
  const float y = std::clamp(v * static_cast<float>(height) - 0.5f, 0.0f, static_cast<float>(height - 1));
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  return glm::mix(glm::mix(at(x0, y0), at(x1, y0), fx), glm::mix(at(x0, y1), at(x1, y1), fx), fy);
}

namespace {

BYTE toByte(float value) { return static_cast<BYTE>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

void savePng(const std::string& path, const Image& image, bool withAlpha, PngPacking packing) {
  const int bytesPerPixel = withAlpha ? 4 : 3;
  FIBITMAP* bitmap = FreeImage_Allocate(image.width, image.height, bytesPerPixel * 8);
  if (bitmap == nullptr) fail("cannot allocate an image for " + path);
  for (int y = 0; y < image.height; ++y) {
    // FreeImage keeps the bottom row first.
    BYTE* row = FreeImage_GetScanLine(bitmap, image.height - 1 - y);
    for (int x = 0; x < image.width; ++x) {
      const glm::vec4& p = image.at(x, y);
      BYTE* pixel = row + x * bytesPerPixel;
      pixel[FI_RGBA_RED] = toByte(p.r);
      pixel[FI_RGBA_GREEN] = toByte(p.g);
      pixel[FI_RGBA_BLUE] = toByte(p.b);
      if (withAlpha) pixel[FI_RGBA_ALPHA] = toByte(p.a);
    }
  }
  const int flags = packing == PngPacking::kStored ? PNG_Z_NO_COMPRESSION : PNG_Z_BEST_SPEED;
  const bool saved = FreeImage_Save(FIF_PNG, bitmap, path.c_str(), flags) != 0;
  // The bitmap is released before the result is checked, so the failure path has nothing left to
  // free.
  FreeImage_Unload(bitmap);
  if (!saved) fail("cannot write " + path);
}

Image loadImage(const std::string& path) {
  const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
  if (format == FIF_UNKNOWN) return Image();
  FIBITMAP* loaded = FreeImage_Load(format, path.c_str(), 0);
  if (loaded == nullptr) return Image();
  // Every source format becomes four bytes per pixel here, which the x * 4 step below depends on.
  FIBITMAP* converted = FreeImage_ConvertTo32Bits(loaded);
  FreeImage_Unload(loaded);
  if (converted == nullptr) return Image();
  const int width = static_cast<int>(FreeImage_GetWidth(converted));
  const int height = static_cast<int>(FreeImage_GetHeight(converted));
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    const BYTE* row = FreeImage_GetScanLine(converted, height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const BYTE* pixel = row + x * 4;
      image.at(x, y) = glm::vec4(pixel[FI_RGBA_RED], pixel[FI_RGBA_GREEN], pixel[FI_RGBA_BLUE], pixel[FI_RGBA_ALPHA]) / 255.0f;
    }
  }
  FreeImage_Unload(converted);
  return image;
}

}  // namespace assetgen
