// How a frame's view is built from the player and the camera.
#include "render/FrameView.h"

#include <glm/gtc/matrix_transform.hpp>

namespace plinkastrovenor::render {

glm::mat4 buildProjectionMatrix(int32_t width, int32_t height) {
  // Float division keeps the fraction, so 1280 x 720 gives about 1.78; a height of 0 would divide
  // by zero.
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  return glm::perspective(kFieldOfView, aspect, kNearPlane, kFarPlane);
}

glm::mat4 buildViewMatrix(const glm::mat4& playerRootModel, const glm::mat4& cameraLocalView) {
  // Equals cameraLocalView * inverse(playerRootModel): a world point goes into the root's space,
  // then into the camera's.
  return glm::inverse(playerRootModel * glm::inverse(cameraLocalView));
}

FrameView buildFrameView(const glm::mat4& playerPose, const glm::mat4& cameraLocalView, int32_t windowWidth,
                         int32_t windowHeight) {
  FrameView frame;
  frame.projection = buildProjectionMatrix(windowWidth, windowHeight);
  frame.view = buildViewMatrix(playerPose, cameraLocalView);
  frame.viewProject = frame.projection * frame.view;
  // Equal matrices mean no motion between frames; FrameViewSequence::next overwrites this once it
  // has an earlier view.
  frame.previousViewProject = frame.viewProject;
  frame.playerPose = playerPose;
  // shipGraceElapsed keeps its default of -1, the steady ship, unless the caller sets it.
  return frame;
}

FrameView FrameViewSequence::next(const glm::mat4& playerPose, const glm::mat4& cameraLocalView,
                                  int32_t windowWidth, int32_t windowHeight) {
  FrameView frame = buildFrameView(playerPose, cameraLocalView, windowWidth, windowHeight);
  if (started_) {
    // last_ still holds the previous frame here, so this must come before it is replaced below.
    frame.previousViewProject = last_.viewProject;
  }
  started_ = true;
  // restart() leaves last_ as it was and only clears started_, so last() still returns the old
  // view until this line runs again.
  last_ = frame;
  return frame;
}

}  // namespace plinkastrovenor::render
