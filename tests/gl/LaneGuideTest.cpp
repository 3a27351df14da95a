// The lane guide: faint rails along the lane borders, drawn where the world
// puts them, and a patch on the floor of the ship's own lane that follows
// the ship from lane to lane.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "GlTestFiles.h"
#include "render/FrameView.h"
#include "render/ShaderPrograms.h"
#include "scene/LaneGuide.h"

namespace {

namespace render = plinkastrovenor::render;
namespace scene = plinkastrovenor::scene;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// The game's camera, riding on the player root behind and above the ship.
const glm::mat4 kCameraView = glm::lookAt(glm::vec3(0.0f, 3.5f, 12.0f), glm::vec3(0.0f, 0.0f, -2.0f),
                                          glm::vec3(0.0f, 1.0f, 0.0f));

struct Rgb {
  int r, g, b;
};
Rgb rgbOf(uint32_t pixel) {
  return {static_cast<int>(pixel >> 24), static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF)};
}

class LaneGuideTest : public testing::Test {
 protected:
  void SetUp() override {
    glEnable(GL_DEPTH_TEST);
    target_.clear(0.0f, 0.0f, 0.0f);
  }
  void TearDown() override {
    glDisable(GL_DEPTH_TEST);
    glUseProgram(0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }

  render::FrameView frameAt(const glm::vec3& player) const {
    return render::buildFrameView(glm::translate(glm::mat4(1.0f), player), kCameraView, kWidth, kHeight);
  }
  // Where the frame shows a world point, in pixels from the lower left.
  static glm::ivec2 pixelOf(const render::FrameView& frame, const glm::vec3& world) {
    const glm::vec4 clip = frame.viewProject * glm::vec4(world, 1.0f);
    return {static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kWidth),
            static_cast<int>((clip.y / clip.w * 0.5f + 0.5f) * kHeight)};
  }
  static bool onScreen(const render::FrameView& frame, const glm::vec3& world) {
    const glm::ivec2 at = pixelOf(frame, world);
    return at.x >= 2 && at.x < kWidth - 2 && at.y >= 2 && at.y < kHeight - 2;
  }
  // How many pixels within four of where the frame shows a world point are
  // brighter in blue than the faint guide and the marker's rim ever are.
  int brightAround(const render::FrameView& frame, const glm::vec3& world) const {
    const glm::ivec2 at = pixelOf(frame, world);
    int bright = 0;
    for (int dy = -4; dy <= 4; ++dy) {
      for (int dx = -4; dx <= 4; ++dx) {
        const Rgb p = rgbOf(target_.pixel(std::clamp(at.x + dx, 0, kWidth - 1), std::clamp(at.y + dy, 0, kHeight - 1)));
        bright += p.b > 40 ? 1 : 0;
      }
    }
    return bright;
  }
  // The brightest pixel within two pixels of where the frame shows a world point.
  Rgb brightestAround(const render::FrameView& frame, const glm::vec3& world) const {
    const glm::ivec2 at = pixelOf(frame, world);
    const int x = at.x, y = at.y;
    Rgb best{0, 0, 0};
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        const Rgb p = rgbOf(target_.pixel(std::clamp(x + dx, 0, kWidth - 1), std::clamp(y + dy, 0, kHeight - 1)));
        if (p.r + p.g + p.b > best.r + best.g + best.b) best = p;
      }
    }
    return best;
  }

  std::unique_ptr<render::ShaderProgram> program_ = render::createLaneGuideProgram();
  plinktest::TestFramebuffer target_{kWidth, kHeight};
};

TEST(LaneOf, OffsetsFallIntoTheThreeLanes) {
  const struct {
    float offset;
    int lane;
  } cases[] = {{0.0f, 0}, {1.9f, 0}, {-1.9f, 0}, {2.1f, 1}, {4.0f, 1}, {6.5f, 1}, {-2.1f, -1}, {-6.5f, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(scene::laneOf(c.offset), c.lane) << c.offset;
  }
}

TEST_F(LaneGuideTest, RailsRunAlongTheLaneBordersFaintly) {
  const scene::LaneGuide guide(*program_);
  const glm::vec3 player(0.0f, 0.0f, -37.0f);
  const render::FrameView frame = frameAt(player);
  guide.draw(frame);
  // The rails at the inner borders, 12 units ahead of the ship, on the
  // floor and the ceiling of the middle lane; next to nothing in the middle
  // of a lane (only the far frames, faded almost away, shrink past it).
  for (const glm::vec3& rail : {glm::vec3(-2.0f, -2.0f, -12.0f), glm::vec3(2.0f, -2.0f, -12.0f),
                                glm::vec3(-2.0f, 2.0f, -12.0f), glm::vec3(6.0f, -2.0f, -12.0f)}) {
    const Rgb p = brightestAround(frame, player + rail);
    SCOPED_TRACE(testing::Message() << rail.x << "," << rail.y);
    EXPECT_GT(p.b, 8) << "drawn";
    EXPECT_GT(p.b, p.r) << "a cool blue";
    // Faint: no brighter than a middling star of the sky.
    EXPECT_LT(std::max({p.r, p.g, p.b}), 64);
  }
  const Rgb empty = brightestAround(frame, player + glm::vec3(0.0f, 0.0f, -12.0f));
  EXPECT_LT(empty.b, 8) << "the lanes themselves stay dark";
}

TEST_F(LaneGuideTest, TheMarkerLiesOnTheFloorOfTheShipsLane) {
  const scene::LaneGuide guide(*program_);
  // The ship in each lane across and up, some way off its centre; the
  // marker sits under it on its lane's floor line, the other lanes' floors
  // stay dark there.
  const struct {
    glm::vec3 player;
    int laneX, laneY;
  } cases[] = {{{0.0f, 0.0f, -20.0f}, 0, 0},
               {{4.7f, 0.3f, -60.0f}, 1, 0},
               {{-3.5f, -4.0f, -100.0f}, -1, -1},
               {{1.0f, 5.0f, -8.0f}, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.laneX << "," << c.laneY);
    target_.clear(0.0f, 0.0f, 0.0f);
    const render::FrameView frame = frameAt(c.player);
    guide.draw(frame);
    for (int lane = -1; lane <= 1; ++lane) {
      const glm::vec3 floor(static_cast<float>(lane) * scene::kLaneWidth,
                            static_cast<float>(c.laneY) * scene::kLaneWidth - 0.5f * scene::kLaneWidth,
                            c.player.z - 2.0f);
      // Half a lane in from the rails: only the patch lights it brightly.
      if (lane == c.laneX) {
        ASSERT_TRUE(onScreen(frame, floor));
        const Rgb p = brightestAround(frame, floor);
        EXPECT_GT(p.b, p.r) << "a cool blue";
        EXPECT_GT(brightAround(frame, floor), 40) << "marked";
      } else if (onScreen(frame, floor)) {
        EXPECT_EQ(brightAround(frame, floor), 0) << "lane " << lane << " unmarked";
      }
    }
  }
}

}  // namespace
