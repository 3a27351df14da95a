// Pictures of a game window taken from the X server, for end-to-end tests
// that look at what the player sees.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plinktest {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

class Screenshot {
 public:
  // Loads a picture file; empty when it cannot be read.
  static Screenshot load(const std::string& path);

  bool empty() const { return width_ == 0 || height_ == 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Row 0 is the top of the window.
  Rgb at(int x, int y) const;
  // Number of different colours: a blank or single-colour window has one.
  size_t distinctColours() const;
  // Counts the pixels in [x0, x1) x [y0, y1), given as fractions of the
  // width and height from the top left, for which the test holds.
  template <typename Test>
  int count(double x0, double y0, double x1, double y1, Test test) const {
    int found = 0;
    for (int y = static_cast<int>(y0 * height_); y < static_cast<int>(y1 * height_); ++y) {
      for (int x = static_cast<int>(x0 * width_); x < static_cast<int>(x1 * width_); ++x) {
        found += test(at(x, y)) ? 1 : 0;
      }
    }
    return found;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> rgb_;
};

}  // namespace plinktest
