// The tunnel made readable: faint rails along the borders of the level's
// 3x3 lanes, a frame round the tunnel every other slice, and a soft patch
// on the floor of the lane the ship is in (it says which lane that is,
// whatever the camera's sway). Drawn in the scene, so it moves
// with the world; it takes part in nothing else.
#pragma once

#include <glm/glm.hpp>

#include "render/FrameView.h"
#include "render/GlObject.h"

namespace plinkastrovenor::render {
class ShaderProgram;
}

namespace plinkastrovenor::scene {

// The lane (-1, 0 or 1) a sideways or vertical offset from the flight axis
// lies in: lanes are kLaneWidth wide, centred on -kLaneWidth, 0 and
// kLaneWidth; beyond the outer borders the outer lanes go on.
int laneOf(float offset);

inline constexpr float kLaneWidth = 4.0f;

class LaneGuide {
 public:
  // Uploads the guide's lines and the marker's patch once; needs a current
  // GL context. The program must outlive the guide.
  explicit LaneGuide(const render::ShaderProgram& program);
  LaneGuide(const LaneGuide&) = delete;
  LaneGuide& operator=(const LaneGuide&) = delete;

  // Draws the stretch of the guide around the player pose (the rails
  // reach beyond the far plane), and the marker under the ship's lane.
  // Depth-tested against what is already drawn.
  void draw(const render::FrameView& frame) const;

  // The marker's placement for a player pose: on the floor of the pose's
  // lane, under the ship and a little ahead.
  static glm::mat4 markerPlacement(const glm::mat4& playerPose);
  // The guide's placement for a player pose: a whole number of frame
  // spacings along the flight, so the frames stand still in the world.
  static glm::mat4 guidePlacement(const glm::mat4& playerPose);

 private:
  const render::ShaderProgram& program_;
  render::GlVertexArray guideArray_;
  render::GlBuffer guideBuffer_;
  int guideVertices_ = 0;
  render::GlVertexArray markerArray_;
  render::GlBuffer markerBuffer_;
  int markerVertices_ = 0;
};

}  // namespace plinkastrovenor::scene
