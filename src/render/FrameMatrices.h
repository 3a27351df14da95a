// The frame's projection and view matrices, rewritten at the start of every
// frame and read by everything that draws.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace plinkastrovenor::render {

extern glm::mat4 projectionMatrix;
extern glm::mat4 viewMatrix;
extern glm::mat4 viewProjectMatrix;

inline constexpr float kFieldOfView = 0.7853982f;  // 45 degrees, vertical
inline constexpr float kNearPlane = 0.1f;
inline constexpr float kFarPlane = 100.0f;

// Right-handed perspective with clip depth -1 to 1 for a window of the given
// size in pixels.
glm::mat4 buildProjectionMatrix(int32_t width, int32_t height);

// inverse(playerRootModel x inverse(cameraLocalView)): the camera rides on
// the player root, so the view undoes both placements.
glm::mat4 buildViewMatrix(const glm::mat4& playerRootModel, const glm::mat4& cameraLocalView);

// Rewrites projectionMatrix, viewMatrix and viewProjectMatrix, in that order.
void updateFrameMatrices(const glm::mat4& playerRootModel, const glm::mat4& cameraLocalView,
                         int32_t windowWidth, int32_t windowHeight);

}  // namespace plinkastrovenor::render
