// The tongue: a flattened, tapering tube with a groove along its top, on a
// chain of bones along +x with +z up. The clip holds a gentle downward curl
// that sways between the two rest times, then a fast lick: the tongue
// straightens, stretches to about four times its length and rolls back.
#include "Tongue.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "ColladaWriter.h"
#include "Mesh.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRootX = -2.0f;     // behind the mounting point, under the nose
constexpr float kSegment = 0.5f;    // bone length in the bind pose
constexpr float kStretched = 2.9f;  // bone length at the height of the lick
// Thick enough to read from the chase camera when stretched out ahead of
// the ship; the skeleton (and so the catching tip) does not depend on it.
constexpr float kThickness = 1.8f;

// Timeline of the lick.
constexpr float kOutEnd = 0.70f;    // fully out
constexpr float kHoldEnd = 0.78f;   // starts rolling back
constexpr float kBackEnd = 1.02f;   // at rest again

float smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Position along the tongue (0 at the root, kTongueBones at the tip) to the
// cross-section radii.
glm::vec2 radii(float b) {
  const float along = b / static_cast<float>(kTongueBones);
  glm::vec2 r(kThickness * 0.6f * (1.0f - 0.45f * along), kThickness * 0.32f * (1.0f - 0.35f * along));
  if (b > 9.3f) r *= std::sqrt(std::max(0.0f, 1.0f - std::pow((b - 9.3f) / 0.7f, 2.0f)));
  if (b < 0.4f) r *= std::sqrt(std::max(0.0f, 1.0f - std::pow((0.4f - b) / 0.4f, 2.0f)));
  return r;
}

glm::vec3 tubePoint(float u, float v) {
  const float b = v * static_cast<float>(kTongueBones);
  const glm::vec2 r = radii(b);
  const float angle = 2.0f * kPi * u;
  const float y = r.x * std::cos(angle);
  float z = r.y * std::sin(angle);
  if (z > 0.0f) z -= 0.35f * r.y * std::exp(-std::pow(y / (0.3f * r.x + 1e-6f), 2.0f)) * std::sin(angle);
  return {kRootX + b * kSegment, y, z};
}

// The pose at time t: one local transform per bone.
std::vector<glm::mat4> pose(float t) {
  const float out = smooth(kTongueSwayEnd, kOutEnd, t) * (1.0f - smooth(kHoldEnd, kBackEnd, t));
  // Sway parameter: 0 at the first rest time, 1 at the second; it stays up
  // through the lick and settles back to 0 as the tongue rolls in, so the
  // clip's end matches the pose the shot snaps back to.
  float sway = smooth(kTongueSwayStart, kTongueSwayEnd, t);
  if (t > kHoldEnd) sway = 1.0f - smooth(kHoldEnd, kBackEnd, t);
  const float curl = glm::radians(19.0f + 4.0f * sway) * (1.0f - out);
  const float yaw = glm::radians(3.0f * sway) * (1.0f - out);
  const float flick = glm::radians(-7.0f) * std::sin(kPi * smooth(kTongueSwayEnd, kHoldEnd, t)) * out;
  const float length = kSegment + (kStretched - kSegment) * out;
  std::vector<glm::mat4> locals;
  for (int i = 0; i < kTongueBones; ++i) {
    glm::mat4 m(1.0f);
    if (i == 0) {
      m = glm::translate(m, glm::vec3(kRootX, 0.0f, 0.0f));
      m = glm::rotate(m, glm::radians(-12.0f) * (1.0f - out), glm::vec3(0.0f, 1.0f, 0.0f));
    } else {
      m = glm::translate(m, glm::vec3(length, 0.0f, 0.0f));
      m = glm::rotate(m, curl + (i >= kTongueBones - 3 ? flick : 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
      m = glm::rotate(m, yaw * (i % 2 == 0 ? 1.0f : 0.6f), glm::vec3(0.0f, 0.0f, 1.0f));
    }
    locals.push_back(m);
  }
  return locals;
}

}  // namespace

void generateTongue(const std::string& resources) {
  const Mesh tube = makeGridSurface(16, 60, true, tubePoint, [](float u, float v) { return glm::vec2(u, v); });
  ColladaSkin skin;
  skin.colour = glm::vec3(0.87f, 0.45f, 0.61f);
  for (const Vertex& vertex : tube.vertices) {
    skin.positions.push_back(vertex.position);
    skin.normals.push_back(vertex.normal);
    // Each vertex follows the two bones nearest its place along the tube,
    // blending across every joint.
    const float b = (vertex.position.x - kRootX) / kSegment - 0.5f;
    const int first = std::clamp(static_cast<int>(std::floor(b)), 0, kTongueBones - 1);
    const int second = std::min(first + 1, kTongueBones - 1);
    const float blend = first == second ? 0.0f : std::clamp(b - static_cast<float>(first), 0.0f, 1.0f);
    std::vector<ColladaInfluence> influences;
    if (blend < 1.0f) influences.push_back({first, 1.0f - blend});
    if (blend > 0.0f) influences.push_back({second, blend});
    skin.influences.push_back(influences);
  }
  skin.indices.assign(tube.indices.begin(), tube.indices.end());

  std::vector<ColladaBone> bones;
  const std::vector<glm::mat4> bind = [] {
    std::vector<glm::mat4> m;
    for (int i = 0; i < kTongueBones; ++i)
      m.push_back(glm::translate(glm::mat4(1.0f), glm::vec3(i == 0 ? kRootX : kSegment, 0.0f, 0.0f)));
    return m;
  }();
  for (int i = 0; i < kTongueBones; ++i)
    bones.push_back(ColladaBone{"TongueBone" + std::to_string(i), i - 1, bind[static_cast<size_t>(i)]});

  ColladaAnimation animation;
  animation.name = "TongueLick";
  const int keys = static_cast<int>(std::lround(kTongueClipLength * 50.0f));
  for (int k = 0; k <= keys; ++k) {
    const float t = kTongueClipLength * static_cast<float>(k) / static_cast<float>(keys);
    animation.times.push_back(t);
    animation.poses.push_back(pose(t));
  }
  writeCollada(resources + "/tongue.dae", "Tongue", skin, bones, animation);
}

}  // namespace assetgen
