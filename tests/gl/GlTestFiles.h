// Scratch directories and small fixture files (text, PNG images, shader
// copies) for the GL tests, and a framebuffer to draw into and read back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace plinktest {

// A fresh directory under the system temp folder, removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes text to a file below the directory, creating folders on the way.
  void write(const std::string& relativePath, const std::string& text) const;
  // Writes a 32-bit PNG below the directory; pixels are RGBA, top row first.
  void writePng(const std::string& relativePath, int width, int height,
                const std::vector<uint32_t>& rgbaTopRowFirst) const;
  // Copies the game's shader sources into Shader/ below the directory.
  void copyShaders() const;

 private:
  std::filesystem::path path_;
};

// Changes the working directory for the lifetime of the scope.
class ScopedWorkingDirectory {
 public:
  explicit ScopedWorkingDirectory(const std::filesystem::path& directory);
  ~ScopedWorkingDirectory();
  ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
  ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

 private:
  std::filesystem::path saved_;
};

// An RGBA8 colour target with a depth buffer, bound with its viewport while
// it lives; the default framebuffer comes back afterwards.
class TestFramebuffer {
 public:
  TestFramebuffer(int width, int height);
  ~TestFramebuffer();
  TestFramebuffer(const TestFramebuffer&) = delete;
  TestFramebuffer& operator=(const TestFramebuffer&) = delete;

  void clear(float r, float g, float b) const;
  // The pixel at (x, y), counted from the lower left, as 0xRRGGBBAA.
  uint32_t pixel(int x, int y) const;

 private:
  uint32_t framebuffer_ = 0;
  uint32_t colorTexture_ = 0;
  uint32_t depthBuffer_ = 0;
  int savedViewport_[4] = {0, 0, 0, 0};
};

// Sends standard output to standard error, so that a death test (which
// matches standard error) sees messages the game prints to standard output,
// and reads standard input from /dev/null so the console pause returns.
void prepareDeathTestStreams();

}  // namespace plinktest
