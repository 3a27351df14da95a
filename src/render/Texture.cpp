// Texture loading through FreeImage and texture binding.
#include "render/Texture.h"

#include <FreeImage.h>
#include <GL/glew.h>

#include <iostream>

#include "core/ConsolePause.h"
#include "core/FileProblem.h"
#include "render/ImageFile.h"
#include "render/MipChain.h"
#include "render/TextureUnits.h"

namespace plinkastrovenor::render {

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

Texture::Texture(const std::string& texturePath, Bitmap decoded) : path(texturePath) {
  const std::string fileName = "Resources/" + path;

  texture_ = GlTexture::create();
  // Any unit would do for the upload; it is left empty again afterwards.
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(kColorTextureUnit));
  glBindTexture(GL_TEXTURE_2D, handle());

  const Bitmap image = decoded ? std::move(decoded) : loadImage32(fileName);
  if (!image) {
    glBindTexture(GL_TEXTURE_2D, 0);
    std::cerr << "[Texture] Couldn't load " << fileName << ": "
              << core::whyUnreadable(fileName, kNotAnImage) << std::endl;
    core::fatalFileExit(std::cout, "[Texture] Couldn't load file.");
  }
  // FreeImage keeps rows bottom first and 32-bit pixels as BGRA in memory
  // (little endian), which is GL's lower-left origin.
  // 32-bit rows need no padding.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const auto width = static_cast<int32_t>(FreeImage_GetWidth(image.get()));
  const auto height = static_cast<int32_t>(FreeImage_GetHeight(image.get()));
  const uint8_t* pixels = FreeImage_GetBits(image.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
  // The mipmap chain, filtered here rather than by the driver (see
  // MipChain.cpp).
  GLint levelNumber = 1;
  for (const MipLevel& level : mipChainBelow(pixels, width, height)) {
    glTexImage2D(GL_TEXTURE_2D, levelNumber++, GL_RGBA8, level.width, level.height, 0, GL_BGRA,
                 GL_UNSIGNED_BYTE, level.pixels.data());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void Texture::bind(int32_t unit, uint32_t textureSampling, uint32_t mipmapMode) const {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, handle());

  const FilterPair& filters = kFilters[mipmapMode < 2 ? mipmapMode : 2][textureSampling != 0 ? 1 : 0];
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filters.minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filters.magFilter);
}

}  // namespace plinkastrovenor::render
