/*
 * Decodes an image file into RGB bytes, top row first, for tests to examine. load does the file
 * work and returns a default-constructed Screenshot when the format is unknown or a decoding step
 * fails. The other methods read only the stored bytes, three per pixel.
 */
#include "Screenshot.h"

#include <FreeImage.h>

#include <memory>
#include <set>

namespace plinktest {

Screenshot Screenshot::load(const std::string& path) {
  Screenshot shot;
  const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
  if (format == FIF_UNKNOWN) {
    return shot;
  }
  using Bitmap = std::unique_ptr<FIBITMAP, decltype(&FreeImage_Unload)>;
  Bitmap loaded(FreeImage_Load(format, path.c_str(), 0), &FreeImage_Unload);
  if (!loaded) {
    return shot;
  }
  Bitmap rgb(FreeImage_ConvertTo24Bits(loaded.get()), &FreeImage_Unload);
  if (!rgb) {
    return shot;
  }
  shot.width_ = static_cast<int>(FreeImage_GetWidth(rgb.get()));
  shot.height_ = static_cast<int>(FreeImage_GetHeight(rgb.get()));
  shot.rgb_.resize(static_cast<size_t>(shot.width_) * shot.height_ * 3);
  for (int y = 0; y < shot.height_; ++y) {
    // FreeImage keeps the bottom row first.
    for (int x = 0; x < shot.width_; ++x) {
      RGBQUAD colour{};
      // At height 100, y 0 reads row 99 and y 99 reads row 0.
      const auto row = static_cast<unsigned>(shot.height_ - 1 - y);
      FreeImage_GetPixelColor(rgb.get(), static_cast<unsigned>(x), row, &colour);
      uint8_t* pixel = &shot.rgb_[(static_cast<size_t>(y) * shot.width_ + x) * 3];
      pixel[0] = colour.rgbRed;
      pixel[1] = colour.rgbGreen;
      pixel[2] = colour.rgbBlue;
    }
  }
  return shot;
}

Rgb Screenshot::at(int x, int y) const {
  // Both coordinates must lie inside the picture. At width 10, (3, 2) starts at byte 69.
  const uint8_t* pixel = &rgb_[(static_cast<size_t>(y) * width_ + x) * 3];
  return {pixel[0], pixel[1], pixel[2]};
}

size_t Screenshot::distinctColours() const {
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 2 < rgb_.size(); i += 3) {
    // Packs each pixel into one number, so (1, 2, 3) becomes 0x010203 and equal colours collapse
    // in the set.
    colours.insert(static_cast<uint32_t>(rgb_[i]) << 16 | static_cast<uint32_t>(rgb_[i + 1]) << 8 |
                   rgb_[i + 2]);
  }
  return colours.size();
}

}  // namespace plinktest
