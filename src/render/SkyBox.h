// The cube-mapped sky around the camera, drawn behind everything else.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "core/ReadAhead.h"
#include "render/FrameView.h"
#include "render/GlObject.h"
#include "render/ImageFile.h"

namespace plinkastrovenor::render {

class ShaderProgram;

// Right, left, top, bottom, back, front: cube-map faces +X, -X, +Y, -Y, +Z, -Z.
inline const std::array<std::string, 6> kSkyBoxFaces = {
    "Resources/textures/right2.png",  "Resources/textures/left2.png",
    "Resources/textures/top2.png",    "Resources/textures/bottom2.png",
    "Resources/textures/back2.png",   "Resources/textures/front2.png",
};

// A sky's six face images decoding on the read-ahead thread, for the SkyBox
// start-up makes later with the same paths, which then only uploads them:
// the large images take a good part of a start. Start-up owns it and hands
// it to the sky.
class SkyFacesAhead {
 public:
  // Queues the six face images (paths in cube-map face order) for
  // decoding; once only, a second call is ignored.
  void queue(const std::array<std::string, 6>& facePaths);

  // The images of exactly these paths, waited for, or decoded here if the
  // read-ahead thread has not begun them; nothing for other paths, when
  // none were queued or once they have been taken.
  std::optional<std::array<Bitmap, 6>> take(const std::array<std::string, 6>& facePaths);

 private:
  std::array<std::string, 6> paths_;
  core::Ahead<std::array<Bitmap, 6>> images_;
};

class SkyBox {
 public:
  // Uploads the cube and the six face images (paths relative to the working
  // directory, in cube-map face order), taken from readAhead when it holds
  // them, else decoded here. A face that cannot be loaded ends the process:
  // "[SkyBox] Couldn't load file." and the path on standard output, the
  // console pause, exit status 1.
  explicit SkyBox(const std::array<std::string, 6>& facePaths, SkyFacesAhead* readAhead = nullptr);
  // Moved, never copied; moving in releases what this sky held before.
  SkyBox(SkyBox&& other) noexcept = default;
  SkyBox& operator=(SkyBox&& other) noexcept = default;

  // Draws the cube centred 3.5 units along +z from the camera with the
  // skybox program in the frame's view. cameraTransform is the
  // translation to the camera's world position.
  void draw(const ShaderProgram& skyboxProgram, const FrameView& frame, const glm::mat4& cameraTransform) const;

  GlVertexArray vertexArray;
  GlBuffer vertexBuffer;
  GlTexture cubeMap;
  std::array<std::string, 6> faces;
};

}  // namespace plinkastrovenor::render
