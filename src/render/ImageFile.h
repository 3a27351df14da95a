// Image files read through FreeImage, held by an owner that unloads them.
#pragma once

#include <memory>
#include <string>

struct FIBITMAP;

namespace plinkastrovenor::render {

struct BitmapUnloader {
  void operator()(FIBITMAP* bitmap) const;
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapUnloader>;

// The image as 32-bit pixels (BGRA in memory, rows bottom first, so GL's
// lower-left origin), or empty when the file is missing, of an unknown type
// or cannot be decoded.
Bitmap loadImage32(const std::string& path);

// What to say of a readable file that loadImage32 could not load.
constexpr const char* kNotAnImage = "not an image that can be read (damaged, cut short or of an unknown type)";

}  // namespace plinkastrovenor::render
