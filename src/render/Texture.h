// A 2D image from Resources/ in a GL texture, bound to the unit a drawing
// chooses.
#pragma once

#include <cstdint>
#include <string>

#include "render/GlObject.h"
#include "render/ImageFile.h"

namespace plinkastrovenor::render {

class Texture {
 public:
  // Loads "Resources/" + path into a new texture with mipmaps, or ends the
  // process with "[Texture] Couldn't load file.", the pause and status 1.
  // `decoded` is that file's image when it has been read already (see
  // loadImage32); empty, the file is read here.
  explicit Texture(const std::string& path, Bitmap decoded = nullptr);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Selects the unit, binds the texture there and sets its filters from the
  // sampling (0 nearest, else linear) and mipmap mode (0 none, 1 nearest,
  // else linear). The sampler that reads it is the caller's to point at the
  // unit.
  void bind(int32_t unit, uint32_t textureSampling, uint32_t mipmapMode) const;

  // The GL texture's name.
  uint32_t handle() const { return texture_.id(); }

  std::string path;

 private:
  GlTexture texture_;
};

}  // namespace plinkastrovenor::render
