// RGBA images in floating point, written to and read from PNG through
// FreeImage.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace assetgen {

// Row 0 is the top row, as the picture is seen.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<glm::vec4> pixels;

  Image() = default;
  Image(int w, int h, const glm::vec4& fill = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
  glm::vec4& at(int x, int y) { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
  const glm::vec4& at(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
  // Bilinear sample with clamped edges; (0, 0) is the top-left corner.
  glm::vec4 sample(float u, float v) const;
};

// How a PNG's pixels are packed: deflated (small), or stored as they are,
// which is three times the size but reads in half the time.
enum class PngPacking { kDeflated, kStored };

// Writes an 8-bit PNG, RGB or RGBA; ends the program on failure.
void savePng(const std::string& path, const Image& image, bool withAlpha = false,
             PngPacking packing = PngPacking::kDeflated);
// Reads any image FreeImage knows; an empty image when it cannot.
Image loadImage(const std::string& path);

}  // namespace assetgen
