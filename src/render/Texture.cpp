// Texture loading through FreeImage, the texture cache and texture binding.
#include "render/Texture.h"

#include <FreeImage.h>
#include <GL/glew.h>

#include <iostream>

#include "core/ConsolePause.h"
#include "core/FileProblem.h"
#include "render/ImageFile.h"
#include "render/ShaderProgram.h"

namespace plinkastrovenor::render {

std::map<int32_t, int32_t> textureUnits;
int32_t textureCount = 0;

namespace {

struct FilterPair {
  GLint minFilter;
  GLint magFilter;
};

// Rows: mipmap mode 0, 1, 2; columns: nearest, linear sampling.
constexpr FilterPair kFilters[3][2] = {
    {{GL_NEAREST, GL_NEAREST}, {GL_LINEAR, GL_LINEAR}},
    {{GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST}, {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR}},
    {{GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST}, {GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR}},
};

}  // namespace

Texture::Texture(const std::string& texturePath) : path(texturePath) {
  const int32_t unit = ++textureCount;
  const std::string fileName = "Resources/" + path;

  texture_ = GlTexture::create();
  const auto key = static_cast<int32_t>(handle());
  if (textureUnits.count(key) != 0) {
    std::cout << "Trying to put same handle into map twice!" << std::endl;
    textureUnits.erase(key);
  }
  textureUnits.emplace(key, unit);

  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, handle());

  const Bitmap image = loadImage32(fileName);
  if (!image) {
    glBindTexture(GL_TEXTURE_2D, 0);
    std::cerr << "[Texture] Couldn't load " << fileName << ": "
              << core::whyUnreadable(fileName, kNotAnImage) << std::endl;
    core::fatalFileExit(std::cout, "[Texture] Couldn't load file.");
  }
  // FreeImage keeps rows bottom first and 32-bit pixels as BGRA in memory
  // (little endian), which is GL's lower-left origin.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(FreeImage_GetWidth(image.get())),
               static_cast<GLsizei>(FreeImage_GetHeight(image.get())), 0, GL_BGRA, GL_UNSIGNED_BYTE,
               FreeImage_GetBits(image.get()));
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
}

Texture::~Texture() {
  const auto entry = textureUnits.find(static_cast<int32_t>(handle()));
  if (entry != textureUnits.end()) {
    textureUnits.erase(entry);
  }
}

void Texture::bind(uint32_t program, uint32_t textureSampling, uint32_t mipmapMode) const {
  const auto entry = textureUnits.find(static_cast<int32_t>(handle()));
  if (entry == textureUnits.end()) {
    return;
  }
  const int32_t unit = entry->second;
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, handle());

  const FilterPair& filters = kFilters[mipmapMode < 2 ? mipmapMode : 2][textureSampling != 0 ? 1 : 0];
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filters.minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filters.magFilter);

  if (program != kNoProgram) {
    setUniformInt(program, "colorTexture", unit);
  }
}

}  // namespace plinkastrovenor::render
