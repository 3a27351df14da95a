// The view one frame is drawn from: its matrices and the player pose they
// were built at, made once at the start of the frame and handed to
// everything that draws.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace plinkastrovenor::render {

inline constexpr float kFieldOfView = 0.7853982f;  // 45 degrees, vertical
inline constexpr float kNearPlane = 0.1f;
inline constexpr float kFarPlane = 100.0f;

struct FrameView {
  glm::mat4 projection{1.0f};
  glm::mat4 view{1.0f};
  glm::mat4 viewProject{1.0f};  // projection x view
  // The view-projection the previous frame was drawn with: the motion blur
  // smears what moved on screen between the two.
  glm::mat4 previousViewProject{1.0f};
  // Where the player root is drawn (between two steps' poses on a display
  // faster than the steps).
  glm::mat4 playerPose{1.0f};
  // Seconds since the ship's grace after a lost life began, while it runs
  // and the world moves; negative when the ship shows steadily.
  float shipGraceElapsed = -1.0f;
};

// Right-handed perspective with clip depth -1 to 1 for a window of the given
// size in pixels.
glm::mat4 buildProjectionMatrix(int32_t width, int32_t height);

// inverse(playerRootModel x inverse(cameraLocalView)): the camera rides on
// the player root, so the view undoes both placements.
glm::mat4 buildViewMatrix(const glm::mat4& playerRootModel, const glm::mat4& cameraLocalView);

// The view of the camera riding on the player root at playerPose, in a
// window of the given size, as from a camera that stood still since the
// previous frame (previousViewProject is its own viewProject).
FrameView buildFrameView(const glm::mat4& playerPose, const glm::mat4& cameraLocalView, int32_t windowWidth,
                         int32_t windowHeight);

// Hands out one view per frame, each remembering the one before it for the
// motion blur. The first view of a run is a still one.
class FrameViewSequence {
 public:
  // The next frame's view (see buildFrameView), with the previous view's
  // viewProject as its previousViewProject.
  FrameView next(const glm::mat4& playerPose, const glm::mat4& cameraLocalView, int32_t windowWidth,
                 int32_t windowHeight);

  // Makes the next view a still one, as the first of the run.
  void restart() { started_ = false; }

  // The view handed out last (a default one before the first).
  const FrameView& last() const { return last_; }

 private:
  bool started_ = false;
  FrameView last_;
};

}  // namespace plinkastrovenor::render
