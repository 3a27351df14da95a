// The frame matrices and how they are built from the player and camera.
#include "render/FrameMatrices.h"

#include <glm/gtc/matrix_transform.hpp>

namespace plinkastrovenor::render {

// All three stay identity until the first updateFrameMatrices call.
glm::mat4 projectionMatrix(1.0f);
glm::mat4 viewMatrix(1.0f);
glm::mat4 viewProjectMatrix(1.0f);

glm::mat4 buildProjectionMatrix(int32_t width, int32_t height) {
  // Cast before dividing to keep the fraction: 1920 x 1080 gives about 1.78, not 1. The height
  // must not be 0.
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  return glm::perspective(kFieldOfView, aspect, kNearPlane, kFarPlane);
}

glm::mat4 buildViewMatrix(const glm::mat4& playerRootModel, const glm::mat4& cameraLocalView) {
  // The inner inverse turns the view into the camera's placement relative to the root; the product
  // places it in the world.
  return glm::inverse(playerRootModel * glm::inverse(cameraLocalView));
}

void updateFrameMatrices(const glm::mat4& playerRootModel, const glm::mat4& cameraLocalView,
                         int32_t windowWidth, int32_t windowHeight) {
  projectionMatrix = buildProjectionMatrix(windowWidth, windowHeight);
  viewMatrix = buildViewMatrix(playerRootModel, cameraLocalView);
  // Needs both matrices already rewritten; the view applies to a point first, then the projection.
  viewProjectMatrix = projectionMatrix * viewMatrix;
}

}  // namespace plinkastrovenor::render
