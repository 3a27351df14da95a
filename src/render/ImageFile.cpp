// Loading and converting image files with FreeImage.
#include "render/ImageFile.h"

#include <FreeImage.h>

namespace plinkastrovenor::render {

void BitmapUnloader::operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }

Bitmap loadImage32(const std::string& path) {
  // Tells the type from the file's leading bytes, not its extension.
  const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
  if (format == FIF_UNKNOWN) {
    return nullptr;
  }
  const Bitmap image(FreeImage_Load(format, path.c_str(), 0));
  if (!image) {
    return nullptr;
  }
  // The conversion allocates a second bitmap, even from 32-bit input, so `image` still unloads the
  // first on return.
  return Bitmap(FreeImage_ConvertTo32Bits(image.get()));
}

}  // namespace plinkastrovenor::render
