// Every generated image loads the way the game loads it, and the six sky
// faces join along every edge of the cube.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

struct BitmapDeleter {
  void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

// As the game does it: file type, load with flags 0, convert to 32 bits.
Bitmap loadAsTheGameDoes(const std::string& path) {
  const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
  Bitmap loaded(FreeImage_Load(format, path.c_str(), 0));
  if (!loaded) return nullptr;
  return Bitmap(FreeImage_ConvertTo32Bits(loaded.get()));
}

TEST(AssetImage, EveryPngLoadsThroughFreeImage) {
  int count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator("Resources")) {
    if (entry.path().extension() != ".png") continue;
    ++count;
    const Bitmap image = loadAsTheGameDoes(entry.path().string());
    ASSERT_TRUE(image) << entry.path();
    EXPECT_GT(FreeImage_GetWidth(image.get()), 0u) << entry.path();
  }
  EXPECT_GE(count, 13) << "textures or sky faces missing";
}

// Face order +X, -X, +Y, -Y, +Z, -Z, as the cube map takes them.
const std::array<const char*, 6> kFaces = {"right2.png", "left2.png", "top2.png", "bottom2.png", "back2.png", "front2.png"};

// GL's cube-map rules: the direction of face coordinates (sc, tc) and back.
std::array<float, 3> direction(int face, float sc, float tc) {
  switch (face) {
    case 0: return {1.0f, -tc, -sc};
    case 1: return {-1.0f, -tc, sc};
    case 2: return {sc, 1.0f, tc};
    case 3: return {sc, -1.0f, -tc};
    case 4: return {sc, -tc, 1.0f};
    default: return {-sc, -tc, -1.0f};
  }
}

bool coordinates(int face, const std::array<float, 3>& d, float& sc, float& tc) {
  const float major[6] = {d[0], -d[0], d[1], -d[1], d[2], -d[2]};
  if (major[face] < 0.999f) return false;
  switch (face) {
    case 0: sc = -d[2]; tc = -d[1]; break;
    case 1: sc = d[2]; tc = -d[1]; break;
    case 2: sc = d[0]; tc = d[2]; break;
    case 3: sc = d[0]; tc = -d[2]; break;
    case 4: sc = d[0]; tc = -d[1]; break;
    default: sc = -d[0]; tc = -d[1]; break;
  }
  sc /= major[face];
  tc /= major[face];
  return true;
}

// The game uploads FreeImage's scan lines in order, so scan line j is row t
// = j of the face; the outermost texels of a face lie on the cube's edges.
TEST(AssetImage, SkyFacesAreSquareAndJoinAlongEveryEdge) {
  std::array<Bitmap, 6> faces;
  unsigned size = 0;
  for (int f = 0; f < 6; ++f) {
    faces[static_cast<size_t>(f)] = loadAsTheGameDoes(std::string("Resources/textures/") + kFaces[static_cast<size_t>(f)]);
    ASSERT_TRUE(faces[static_cast<size_t>(f)]) << kFaces[static_cast<size_t>(f)];
    const unsigned width = FreeImage_GetWidth(faces[static_cast<size_t>(f)].get());
    ASSERT_EQ(FreeImage_GetHeight(faces[static_cast<size_t>(f)].get()), width);
    ASSERT_GE(width, 1024u);
    if (f == 0) size = width;
    ASSERT_EQ(width, size) << "all faces the same size";
  }
  const float last = static_cast<float>(size - 1);
  auto texel = [&](int face, unsigned i, unsigned j) {
    const BYTE* p = FreeImage_GetScanLine(faces[static_cast<size_t>(face)].get(), static_cast<int>(j)) + 4 * i;
    return std::array<int, 3>{p[FI_RGBA_RED], p[FI_RGBA_GREEN], p[FI_RGBA_BLUE]};
  };
  int worst = 0, compared = 0;
  for (int f = 0; f < 6; ++f) {
    for (unsigned k = 0; k < size; ++k) {
      // The four edges of face f, walked texel by texel.
      const unsigned edge[4][2] = {{k, 0}, {k, size - 1}, {0, k}, {size - 1, k}};
      for (const auto& ij : edge) {
        const float sc = 2.0f * static_cast<float>(ij[0]) / last - 1.0f;
        const float tc = 2.0f * static_cast<float>(ij[1]) / last - 1.0f;
        const std::array<float, 3> d = direction(f, sc, tc);
        for (int g = 0; g < 6; ++g) {
          float gs, gt;
          if (g == f || !coordinates(g, d, gs, gt)) continue;
          const auto gi = static_cast<unsigned>(std::lround((gs + 1.0f) / 2.0f * last));
          const auto gj = static_cast<unsigned>(std::lround((gt + 1.0f) / 2.0f * last));
          const auto a = texel(f, ij[0], ij[1]);
          const auto b = texel(g, gi, gj);
          for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[static_cast<size_t>(c)] - b[static_cast<size_t>(c)]));
          ++compared;
        }
      }
    }
  }
  EXPECT_GE(compared, static_cast<int>(6 * 4 * size));
  EXPECT_LE(worst, 2) << "a seam shows between two sky faces";
}

}  // namespace
