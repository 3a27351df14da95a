// Sky cube geometry, cube-map loading through FreeImage, and the sky draw.
#include "render/SkyBox.h"

#include <FreeImage.h>
#include <GL/glew.h>

#include <algorithm>
#include <future>
#include <iostream>
#include <iterator>
#include <thread>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "core/ConsolePause.h"
#include "core/FileProblem.h"
#include "core/ReadAhead.h"
#include "render/BufferUpload.h"
#include "render/FrameView.h"
#include "render/ImageFile.h"
#include "render/ShaderProgram.h"
#include "render/TextureUnits.h"

namespace plinkastrovenor::render {

namespace {

constexpr float kEdge = 90.0f;
constexpr glm::vec3 kSkyOffset(0.0f, 0.0f, 3.5f);
constexpr glm::vec3 kSkyTint(0.0f, 0.1f, 0.1f);

// Two triangles per face, faces in the order -Z, -X, +X, +Z, +Y, -Y.
constexpr float kCube[36 * 3] = {
    -kEdge, kEdge,  -kEdge, -kEdge, -kEdge, -kEdge, kEdge,  -kEdge, -kEdge,  // -Z
    kEdge,  -kEdge, -kEdge, kEdge,  kEdge,  -kEdge, -kEdge, kEdge,  -kEdge,
    -kEdge, -kEdge, kEdge,  -kEdge, -kEdge, -kEdge, -kEdge, kEdge,  -kEdge,  // -X
    -kEdge, kEdge,  -kEdge, -kEdge, kEdge,  kEdge,  -kEdge, -kEdge, kEdge,
    kEdge,  -kEdge, -kEdge, kEdge,  -kEdge, kEdge,  kEdge,  kEdge,  kEdge,   // +X
    kEdge,  kEdge,  kEdge,  kEdge,  kEdge,  -kEdge, kEdge,  -kEdge, -kEdge,
    -kEdge, -kEdge, kEdge,  -kEdge, kEdge,  kEdge,  kEdge,  kEdge,  kEdge,   // +Z
    kEdge,  kEdge,  kEdge,  kEdge,  -kEdge, kEdge,  -kEdge, -kEdge, kEdge,
    -kEdge, kEdge,  -kEdge, kEdge,  kEdge,  -kEdge, kEdge,  kEdge,  kEdge,   // +Y
    kEdge,  kEdge,  kEdge,  -kEdge, kEdge,  kEdge,  -kEdge, kEdge,  -kEdge,
    -kEdge, -kEdge, -kEdge, -kEdge, -kEdge, kEdge,  kEdge,  -kEdge, -kEdge,  // -Y
    kEdge,  -kEdge, -kEdge, -kEdge, -kEdge, kEdge,  kEdge,  -kEdge, kEdge,
};

// Decodes the six face images on up to `threads` threads side by side:
// they are large images, and decoding them one after the other was most of
// the sky's part of start-up. Each thread decodes its own faces
// into its own bitmaps.
std::array<Bitmap, 6> loadFaces(const std::array<std::string, 6>& paths, size_t threads) {
  std::array<Bitmap, 6> images;
  const auto decodeEvery = [&](size_t first) {
    for (size_t i = first; i < paths.size(); i += threads) {
      images[i] = loadImage32(paths[i]);
    }
  };
  std::vector<std::future<void>> helpers;
  for (size_t first = 1; first < threads; ++first) {
    helpers.push_back(std::async(std::launch::async, decodeEvery, first));
  }
  decodeEvery(0);
  for (std::future<void>& helper : helpers) {
    helper.get();
  }
  return images;
}

}  // namespace

void SkyFacesAhead::queue(const std::array<std::string, 6>& facePaths) {
  if (images_.valid()) {
    return;
  }
  paths_ = facePaths;
  images_ = core::readAhead([facePaths] { return loadFaces(facePaths, 1); });
}

std::optional<std::array<Bitmap, 6>> SkyFacesAhead::take(const std::array<std::string, 6>& facePaths) {
  if (!images_.valid() || paths_ != facePaths) {
    return std::nullopt;
  }
  return images_.take();
}

// ---- life -------------------------------------------------------------------

SkyBox::SkyBox(const std::array<std::string, 6>& facePaths, SkyFacesAhead* readAhead) {
  vertexArray = GlVertexArray::create();
  vertexBuffer = uploadBuffer(GL_ARRAY_BUFFER, kCube, std::size(kCube));
  glBindVertexArray(vertexArray.id());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.id());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  glBindVertexArray(0);

  faces = facePaths;
  cubeMap = GlTexture::create();
  glBindTexture(GL_TEXTURE_CUBE_MAP, cubeMap.id());
  std::optional<std::array<Bitmap, 6>> ahead = readAhead ? readAhead->take(faces) : std::nullopt;
  const std::array<Bitmap, 6> images =
      ahead ? std::move(*ahead)
            : loadFaces(faces, std::clamp<size_t>(std::thread::hardware_concurrency(), 1, faces.size()));
  for (size_t i = 0; i < faces.size(); ++i) {
    const Bitmap& image = images[i];
    if (!image) {
      std::cerr << "[SkyBox] Couldn't load " << faces[i] << ": " << core::whyUnreadable(faces[i], kNotAnImage)
                << std::endl;
      core::fatalFileExit(std::cout, "[SkyBox] Couldn't load file." + faces[i]);
    }
    // 32-bit rows are always 4-byte aligned; FreeImage stores them bottom
    // first, as BGRA in memory.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(i), 0, GL_RGBA,
                 static_cast<GLsizei>(FreeImage_GetWidth(image.get())),
                 static_cast<GLsizei>(FreeImage_GetHeight(image.get())), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 FreeImage_GetBits(image.get()));
  }
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
}

// ---- drawing ----------------------------------------------------------------

// The sky follows the camera without turning with it, so it keeps its
// direction while the player flies. The skybox vertex stage puts every sky
// fragment on the far plane, the cleared depth: with a less-or-equal test
// for this one draw it fills exactly the pixels no object has covered, and
// objects right up to the far plane stay in front of it.
void SkyBox::draw(const ShaderProgram& skyboxProgram, const FrameView& frame,
                  const glm::mat4& cameraTransform) const {
  const glm::mat4 model = glm::translate(cameraTransform, kSkyOffset);
  skyboxProgram.use();
  skyboxProgram.set(kView, frame.view);
  skyboxProgram.set(kProjection, frame.projection);
  skyboxProgram.set(kModel, model);
  skyboxProgram.set(kColorChange, kSkyTint);

  glBindVertexArray(vertexArray.id());
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(kSkyUnit));
  skyboxProgram.set(kSkybox, kSkyUnit);
  glBindTexture(GL_TEXTURE_CUBE_MAP, cubeMap.id());
  glDepthMask(GL_TRUE);
  GLint depthFunc = GL_LESS;
  glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
  glDepthFunc(GL_LEQUAL);
  glDrawArrays(GL_TRIANGLES, 0, 36);
  glDepthFunc(static_cast<GLenum>(depthFunc));
  glBindVertexArray(0);
}

}  // namespace plinkastrovenor::render
