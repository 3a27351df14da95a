// The lane guide's geometry, its placement along the flight and its draw.
#include "scene/LaneGuide.h"

#include <GL/glew.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/BufferUpload.h"
#include "render/ShaderProgram.h"

namespace plinkastrovenor::scene {

namespace {

// The borders of the three lanes across (and up): the outer walls at 1.5
// lanes from the axis, the inner ones at half a lane.
constexpr float kBorders[] = {-1.5f * kLaneWidth, -0.5f * kLaneWidth, 0.5f * kLaneWidth, 1.5f * kLaneWidth};
// The stretch the guide covers, from behind the camera to past the far
// plane, and the distance between two frames round the tunnel (two slices).
constexpr float kGuideBehind = 12.0f;
constexpr float kGuideAhead = render::kFarPlane + 12.0f;
constexpr float kFrameSpacing = 8.0f;
// Darker than all but the faintest stars: the guide is there to be read,
// not to be looked at.
const glm::vec3 kGuideColour(0.05f, 0.085f, 0.14f);
// The marker's patch: at most a little over half a lane wide, from under
// the ship's tail to a few units ahead, just above the lane's floor line.
// Three nested layers, each smaller and a little brighter than the one
// below it, give it a soft edge.
constexpr float kMarkerHalfWidth = 0.3f * kLaneWidth;
constexpr float kMarkerHalfLength = 3.0f;
constexpr float kMarkerAheadOfShip = 1.5f;  // its middle
constexpr float kMarkerLift = 0.02f;
struct MarkerLayer {
  float size;
  glm::vec3 colour;
};
const MarkerLayer kMarkerLayers[] = {
    {1.0f, {0.03f, 0.07f, 0.12f}}, {0.75f, {0.05f, 0.12f, 0.21f}}, {0.5f, {0.08f, 0.18f, 0.3f}}};

void addLine(std::vector<float>& vertices, const glm::vec3& from, const glm::vec3& to) {
  vertices.insert(vertices.end(), {from.x, from.y, from.z, to.x, to.y, to.z});
}

// Rails at every crossing of the borders, and the tunnel's outline every
// frame spacing, z from kGuideBehind down to -kGuideAhead.
std::vector<float> guideLines() {
  std::vector<float> vertices;
  for (const float x : kBorders) {
    for (const float y : kBorders) {
      addLine(vertices, {x, y, kGuideBehind}, {x, y, -kGuideAhead});
    }
  }
  const float wall = kBorders[3];
  for (float z = kGuideBehind; z >= -kGuideAhead; z -= kFrameSpacing) {
    addLine(vertices, {-wall, -wall, z}, {wall, -wall, z});
    addLine(vertices, {wall, -wall, z}, {wall, wall, z});
    addLine(vertices, {wall, wall, z}, {-wall, wall, z});
    addLine(vertices, {-wall, wall, z}, {-wall, -wall, z});
  }
  return vertices;
}

// The marker's patch as two triangles in the XZ plane, centred on the
// origin, so that its layers shrink towards its middle.
std::vector<float> markerPatch() {
  const float x = kMarkerHalfWidth;
  const float z = kMarkerHalfLength;
  return {-x, 0.0f, z, x, 0.0f, z, x, 0.0f, -z, -x, 0.0f, z, x, 0.0f, -z, -x, 0.0f, -z};
}

// A vertex array over the packed positions at attribute 0, where the
// wireframe's vertex stage pins "position".
void setUpPositions(const render::GlVertexArray& array, const render::GlBuffer& buffer) {
  glBindVertexArray(array.id());
  glBindBuffer(GL_ARRAY_BUFFER, buffer.id());
  render::setUpAttribute(0, 3);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindVertexArray(0);
}

}  // namespace

int laneOf(float offset) {
  return static_cast<int>(std::clamp(std::round(offset / kLaneWidth), -1.0f, 1.0f));
}

LaneGuide::LaneGuide(const render::ShaderProgram& program)
    : program_(program), guideArray_(render::GlVertexArray::create()), markerArray_(render::GlVertexArray::create()) {
  const std::vector<float> lines = guideLines();
  guideBuffer_ = render::uploadBuffer(GL_ARRAY_BUFFER, lines);
  guideVertices_ = static_cast<int>(lines.size() / 3);
  setUpPositions(guideArray_, guideBuffer_);
  const std::vector<float> patch = markerPatch();
  markerBuffer_ = render::uploadBuffer(GL_ARRAY_BUFFER, patch);
  markerVertices_ = static_cast<int>(patch.size() / 3);
  setUpPositions(markerArray_, markerBuffer_);
}

glm::mat4 LaneGuide::guidePlacement(const glm::mat4& playerPose) {
  const float z = std::floor(playerPose[3].z / kFrameSpacing) * kFrameSpacing;
  return glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, z));
}

glm::mat4 LaneGuide::markerPlacement(const glm::mat4& playerPose) {
  const glm::vec3 at(playerPose[3]);
  const float x = static_cast<float>(laneOf(at.x)) * kLaneWidth;
  const float floor = static_cast<float>(laneOf(at.y)) * kLaneWidth - 0.5f * kLaneWidth + kMarkerLift;
  return glm::translate(glm::mat4(1.0f), glm::vec3(x, floor, at.z - kMarkerAheadOfShip));
}

void LaneGuide::draw(const render::FrameView& frame) const {
  program_.use();
  program_.set(render::kViewProject, frame.viewProject);
  program_.set(render::kModel, guidePlacement(frame.playerPose));
  program_.set(render::kColorChange, kGuideColour);
  glBindVertexArray(guideArray_.id());
  glDrawArrays(GL_LINES, 0, guideVertices_);

  const glm::mat4 marker = markerPlacement(frame.playerPose);
  glBindVertexArray(markerArray_.id());
  float lift = 0.0f;
  for (const MarkerLayer& layer : kMarkerLayers) {
    // Each layer a hair above the one before, so the depth test keeps it.
    program_.set(render::kModel, glm::scale(glm::translate(marker, glm::vec3(0.0f, lift, 0.0f)),
                                            glm::vec3(layer.size, 1.0f, layer.size)));
    program_.set(render::kColorChange, layer.colour);
    glDrawArrays(GL_TRIANGLES, 0, markerVertices_);
    lift += kMarkerLift;
  }
  glBindVertexArray(0);
}

}  // namespace plinkastrovenor::scene
