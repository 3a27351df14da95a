// Scratch directories, fixture files and the read-back framebuffer.
#include "GlTestFiles.h"

#include <FreeImage.h>
#include <GL/glew.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace plinktest {

namespace fs = std::filesystem;

// mkdtemp replaces the six X characters in place, so it needs a writable string, and path_ can
// only be taken from it after the call succeeds.
TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "plink-gl-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    throw std::runtime_error("mkdtemp failed");
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void TempDir::write(const std::string& relativePath, const std::string& text) const {
  // The path must be relative, since joining an absolute one would discard path_.
  const fs::path file = path_ / relativePath;
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of the statement, so the text is flushed before the
  // caller reads the file.
  std::ofstream(file, std::ios::binary) << text;
}

// The vector must hold at least width * height pixels, as the index is not checked.
void TempDir::writePng(const std::string& relativePath, int width, int height,
                       const std::vector<uint32_t>& rgbaTopRowFirst) const {
  const fs::path file = path_ / relativePath;
  fs::create_directories(file.parent_path());
  FIBITMAP* image = FreeImage_Allocate(width, height, 32);
  for (int y = 0; y < height; ++y) {
    // FreeImage rows run bottom first.
    BYTE* row = FreeImage_GetScanLine(image, height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const uint32_t rgba = rgbaTopRowFirst[static_cast<size_t>(y * width + x)];
      // Red sits in the top byte: 0xFF800040 gives red 255, green 128, blue 0 and alpha 64. The
      // FI_RGBA constants hide the platform's channel order.
      row[x * 4 + FI_RGBA_RED] = static_cast<BYTE>(rgba >> 24);
      row[x * 4 + FI_RGBA_GREEN] = static_cast<BYTE>(rgba >> 16);
      row[x * 4 + FI_RGBA_BLUE] = static_cast<BYTE>(rgba >> 8);
      row[x * 4 + FI_RGBA_ALPHA] = static_cast<BYTE>(rgba);
    }
  }
  FreeImage_Save(FIF_PNG, image, file.string().c_str(), 0);
  FreeImage_Unload(image);
}

// Call it once per directory: without an overwrite option, fs::copy throws when a file is already
// there.
void TempDir::copyShaders() const {
  fs::copy(fs::path(PLINK_SOURCE_DIR) / "Shader", path_ / "Shader",
           fs::copy_options::recursive);
}

// The working directory belongs to the whole process, so nested scopes must end in reverse order
// to restore it properly.
ScopedWorkingDirectory::ScopedWorkingDirectory(const fs::path& directory)
    : saved_(fs::current_path()) {
  fs::current_path(directory);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() {
  std::error_code ignored;
  fs::current_path(saved_, ignored);
}

TestFramebuffer::TestFramebuffer(int width, int height) {
  glGetIntegerv(GL_VIEWPORT, savedViewport_);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenTextures(1, &colorTexture_);
  glBindTexture(GL_TEXTURE_2D, colorTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, and this texture has only level 0.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
  glGenRenderbuffers(1, &depthBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  glViewport(0, 0, width, height);
}

// Needs the GL context still current. It binds framebuffer 0, not whichever one was bound before
// construction.
TestFramebuffer::~TestFramebuffer() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(savedViewport_[0], savedViewport_[1], savedViewport_[2], savedViewport_[3]);
  glDeleteRenderbuffers(1, &depthBuffer_);
  glDeleteTextures(1, &colorTexture_);
  glDeleteFramebuffers(1, &framebuffer_);
}

// Clears whatever framebuffer is bound and obeys the write masks, so depth is only reset while
// glDepthMask is on.
void TestFramebuffer::clear(float r, float g, float b) const {
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

uint32_t TestFramebuffer::pixel(int x, int y) const {
  unsigned char rgba[4] = {0, 0, 0, 0};
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Widening before the shift keeps a red of 128 or more out of the sign bit of an int. Opaque red
  // reads as 0xFF0000FF, the layout writePng takes.
  return (uint32_t{rgba[0]} << 24) | (uint32_t{rgba[1]} << 16) | (uint32_t{rgba[2]} << 8) |
         uint32_t{rgba[3]};
}

void prepareDeathTestStreams() {
  // Text already buffered must leave before the descriptor changes, or it would end up in standard
  // error. The redirection lasts for the rest of the process.
  std::cout.flush();
  dup2(STDERR_FILENO, STDOUT_FILENO);
  if (!std::freopen("/dev/null", "r", stdin)) {
    std::abort();
  }
}

}  // namespace plinktest
