// A 2D image from Resources/ in a GL texture with a texture unit of its own,
// and the process-wide cache that pairs texture names with their units.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "render/GlObject.h"

namespace plinkastrovenor::render {

// GL texture name -> texture unit, one entry per texture created.
extern std::map<int32_t, int32_t> textureUnits;
// Textures created so far; the n-th texture created gets unit n (from 1 up).
extern int32_t textureCount;

// The program argument of bind that means "set no sampler uniform".
inline constexpr uint32_t kNoProgram = 0xFFFFFFFFu;

class Texture {
 public:
  // Loads "Resources/" + path into a new texture with mipmaps, or ends the
  // process with "[Texture] Couldn't load file.", the pause and status 1.
  explicit Texture(const std::string& path);
  // Drops the cache entry; the owner deletes the GL texture.
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Selects the texture's unit, binds it, sets its filters from the sampling
  // (0 nearest, else linear) and mipmap mode (0 none, 1 nearest, else
  // linear) and points the program's "colorTexture" at the unit. Does
  // nothing for a texture the cache does not know.
  void bind(uint32_t program, uint32_t textureSampling, uint32_t mipmapMode) const;

  // The GL texture's name.
  uint32_t handle() const { return texture_.id(); }

  std::string path;

 private:
  GlTexture texture_;
};

}  // namespace plinkastrovenor::render
