// The cube-mapped sky around the camera, drawn behind everything else.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace plinkastrovenor::render {

class ShaderProgram;

// Right, left, top, bottom, back, front: cube-map faces +X, -X, +Y, -Y, +Z, -Z.
inline const std::array<std::string, 6> kSkyBoxFaces = {
    "Resources/textures/right2.png",  "Resources/textures/left2.png",
    "Resources/textures/top2.png",    "Resources/textures/bottom2.png",
    "Resources/textures/back2.png",   "Resources/textures/front2.png",
};

class SkyBox {
 public:
  // Uploads the cube and the six face images (paths relative to the working
  // directory, in cube-map face order). A face that cannot be loaded ends
  // the process: "[SkyBox] Couldn't load file." and the path on standard
  // output, the console pause, exit status 1.
  explicit SkyBox(const std::array<std::string, 6>& facePaths);
  ~SkyBox();
  SkyBox(const SkyBox&) = delete;
  SkyBox& operator=(const SkyBox&) = delete;
  SkyBox(SkyBox&& other) noexcept;
  SkyBox& operator=(SkyBox&& other) noexcept;

  // Draws the cube centred 3.5 units along +z from the camera with the
  // skybox program and the frame matrices. cameraTransform is the
  // translation to the camera's world position.
  void draw(const ShaderProgram& skyboxProgram, const glm::mat4& cameraTransform) const;

  uint32_t vertexArray = 0;
  uint32_t vertexBuffer = 0;
  uint32_t cubeMap = 0;
  std::array<std::string, 6> faces;

 private:
  void release() noexcept;
};

}  // namespace plinkastrovenor::render
