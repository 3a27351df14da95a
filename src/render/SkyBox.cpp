// Sky cube geometry, cube-map loading through FreeImage, and the sky draw.
#include "render/SkyBox.h"

#include <FreeImage.h>
#include <GL/glew.h>

#include <iostream>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "core/ConsolePause.h"
#include "render/FrameMatrices.h"
#include "render/ShaderProgram.h"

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

// The face as 32-bit BGRA pixels, or nullptr when it is missing, of an
// unknown type or cannot be decoded.
FIBITMAP* loadFace(const std::string& path) {
  const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
  if (format == FIF_UNKNOWN) {
    return nullptr;
  }
  FIBITMAP* image = FreeImage_Load(format, path.c_str(), 0);
  if (!image) {
    return nullptr;
  }
  FIBITMAP* converted = FreeImage_ConvertTo32Bits(image);
  FreeImage_Unload(image);
  return converted;
}

}  // namespace

// ---- life -------------------------------------------------------------------

SkyBox::SkyBox(const std::array<std::string, 6>& facePaths) {
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof kCube, kCube, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  glBindVertexArray(0);

  faces = facePaths;
  glGenTextures(1, &cubeMap);
  glBindTexture(GL_TEXTURE_CUBE_MAP, cubeMap);
  for (size_t i = 0; i < faces.size(); ++i) {
    FIBITMAP* image = loadFace(faces[i]);
    if (!image) {
      core::fatalFileExit(std::cout, "[SkyBox] Couldn't load file." + faces[i]);
    }
    // 32-bit rows are always 4-byte aligned; FreeImage stores them bottom
    // first, as BGRA in memory.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(i), 0, GL_RGBA,
                 static_cast<GLsizei>(FreeImage_GetWidth(image)),
                 static_cast<GLsizei>(FreeImage_GetHeight(image)), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 FreeImage_GetBits(image));
    FreeImage_Unload(image);
  }
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
}

SkyBox::~SkyBox() { release(); }

SkyBox::SkyBox(SkyBox&& other) noexcept
    : vertexArray(std::exchange(other.vertexArray, 0)),
      vertexBuffer(std::exchange(other.vertexBuffer, 0)),
      cubeMap(std::exchange(other.cubeMap, 0)),
      faces(std::move(other.faces)) {}

SkyBox& SkyBox::operator=(SkyBox&& other) noexcept {
  if (this != &other) {
    release();
    vertexArray = std::exchange(other.vertexArray, 0);
    vertexBuffer = std::exchange(other.vertexBuffer, 0);
    cubeMap = std::exchange(other.cubeMap, 0);
    faces = std::move(other.faces);
  }
  return *this;
}

void SkyBox::release() noexcept {
  glDeleteTextures(1, &cubeMap);
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteVertexArrays(1, &vertexArray);
  cubeMap = 0;
  vertexBuffer = 0;
  vertexArray = 0;
}

// ---- drawing ----------------------------------------------------------------

// The sky follows the camera without turning with it, so it keeps its
// direction while the player flies. The skybox vertex stage puts every sky
// fragment just in front of the far plane, so with the ordinary less-than
// test it fills exactly the pixels no object has covered.
void SkyBox::draw(const ShaderProgram& skyboxProgram, const glm::mat4& cameraTransform) const {
  const glm::mat4 model = glm::translate(cameraTransform, kSkyOffset);
  skyboxProgram.use();
  skyboxProgram.setMat4("view", viewMatrix);
  skyboxProgram.setMat4("projection", projectionMatrix);
  skyboxProgram.setMat4("model", model);
  skyboxProgram.setVec3("colorChange", kSkyTint);

  glBindVertexArray(vertexArray);
  glActiveTexture(GL_TEXTURE0);
  skyboxProgram.setInt("skybox", 0);
  glBindTexture(GL_TEXTURE_CUBE_MAP, cubeMap);
  glDepthMask(GL_TRUE);
  glDrawArrays(GL_TRIANGLES, 0, 36);
  glBindVertexArray(0);
}

}  // namespace plinkastrovenor::render
