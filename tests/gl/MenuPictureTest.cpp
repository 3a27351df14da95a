// The menu as a player reads it, measured on frames drawn into targets of
// several window sizes: the selected entry brighter than the other and
// marked by a shape, the title above the entries at every size, and the
// scene behind the menu dimmed after a lost game.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "GlTestFiles.h"
#include "SilentGameState.h"
#include "game/GameState.h"
#include "ui/Hud.h"

namespace {

namespace game = plinkastrovenor::game;
namespace ui = plinkastrovenor::ui;

// A frame read back, lower left first, with the geometry to address it in
// normalised device coordinates.
class Frame {
 public:
  Frame(int width, int height) : width_(width), height_(height), bytes_(static_cast<size_t>(width * height * 4)) {
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes_.data());
  }
  int width() const { return width_; }
  int height() const { return height_; }
  int column(float x) const { return std::clamp(static_cast<int>((x + 1.0f) * 0.5f * width_), 0, width_ - 1); }
  int row(float y) const { return std::clamp(static_cast<int>((y + 1.0f) * 0.5f * height_), 0, height_ - 1); }
  glm::vec3 at(int x, int y) const {
    const size_t i = static_cast<size_t>((y * width_ + x) * 4);
    return glm::vec3(bytes_[i], bytes_[i + 1], bytes_[i + 2]);
  }
  // Luminance of the 8-bit values with the Rec. 709 weights (0 to 255).
  float luminance(int x, int y) const {
    const glm::vec3 c = at(x, y);
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
  }
  // Luminances of the pixels in a rectangle (NDC) brighter than a floor.
  std::vector<float> litIn(float x0, float y0, float x1, float y1, float floor) const {
    std::vector<float> lit;
    for (int y = row(y0); y <= row(y1); ++y)
      for (int x = column(x0); x <= column(x1); ++x)
        if (luminance(x, y) > floor) lit.push_back(luminance(x, y));
    return lit;
  }

 private:
  int width_, height_;
  std::vector<unsigned char> bytes_;
};

float median(std::vector<float> values) {
  if (values.empty()) return 0.0f;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// Horizontal half-extent of a model's meshes in mesh units.
float halfWidthOf(const plinkastrovenor::assets::Model& model) {
  float extent = 0.0f;
  for (const auto& mesh : model.meshes)
    for (const glm::vec3& p : mesh->positions) extent = std::max(extent, std::fabs(p.x));
  return extent;
}

constexpr float kEntryScale = 0.3f;
constexpr float kStartY = 0.0f;
constexpr float kQuitY = -0.4f;
// Half the height of the entries' letters on screen (five rows of 0.042).
constexpr float kLetterHalfHeight = 2.5f * 0.042f * kEntryScale;

struct WindowSize {
  int32_t width, height;
};
const WindowSize kSizes[] = {{640, 480}, {1280, 1024}, {1920, 1080}};

class MenuPicture : public testing::TestWithParam<WindowSize> {
 protected:
  // One HUD for the suite, as the game has one for its run; each size is
  // set on it as a window resize would.
  static void SetUpTestSuite() {
    state_ = plinktest::silentGameState();
    hud_ = std::make_unique<ui::Hud>(*state_, width_, height_);
  }
  static void TearDownTestSuite() {
    hud_.reset();
    state_.reset();
  }
  void SetUp() override {
    width_ = GetParam().width;
    height_ = GetParam().height;
    hud_->followWindowSize();
    state_->inMenu = true;
    state_->menuSelection = 0;
    state_->lastGameScore = -1.0;
    state_->lastGameSetHighscore = false;
    state_->highscore = 4321.0;
    target_ = std::make_unique<plinktest::TestFramebuffer>(width_, height_);
  }
  void TearDown() override {
    target_.reset();
    glUseProgram(0);
  }
  // The frame render's overlay over a flat scene of the given grey.
  Frame draw(float sceneGrey, bool withHud = true) {
    target_->clear(sceneGrey, sceneGrey, sceneGrey);
    // The last full-screen pass leaves depth 0.5 everywhere.
    glClearDepth(0.5);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    glDepthFunc(GL_LESS);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (withHud) hud_->drawHud();
    hud_->drawMenu();
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    return Frame(width_, height_);
  }
  float aspect() const { return static_cast<float>(height_) / static_cast<float>(width_); }

  static int32_t width_, height_;
  static std::unique_ptr<game::GameState> state_;
  static std::unique_ptr<ui::Hud> hud_;
  std::unique_ptr<plinktest::TestFramebuffer> target_;
};

int32_t MenuPicture::width_ = 640;
int32_t MenuPicture::height_ = 480;
std::unique_ptr<game::GameState> MenuPicture::state_;
std::unique_ptr<ui::Hud> MenuPicture::hud_;

// The letters of each entry over a black scene: within the span of the
// shorter entry's letters and the middle of their height, where only
// letters are drawn.
TEST_P(MenuPicture, SelectedEntryIsAtLeastHalfAgainAsBright) {
  const float halfWidth = halfWidthOf(*hud_->quitTextModel) * kEntryScale * aspect();
  for (int32_t selection : {0, 1}) {
    SCOPED_TRACE(selection);
    state_->menuSelection = selection;
    const Frame frame = draw(0.0f);
    const auto letters = [&](float y) {
      return median(frame.litIn(-halfWidth, y - 0.6f * kLetterHalfHeight, halfWidth, y + 0.6f * kLetterHalfHeight, 20.0f));
    };
    const float start = letters(kStartY), quit = letters(kQuitY);
    const float selected = selection == 0 ? start : quit, other = selection == 0 ? quit : start;
    std::printf("%dx%d selection %d: selected entry luminance %.0f, other %.0f, ratio %.2f\n", width_, height_,
                selection, selected, other, other > 0.0f ? selected / other : 0.0f);
    ASSERT_GT(other, 40.0f) << "the other entry must still read";
    EXPECT_GE(selected, 1.5f * other);
  }
}

// Beside the selected entry's letters, left of the widest entry, stands a
// shape (box side and arrow); beside the other entry nothing.
TEST_P(MenuPicture, SelectedEntryIsMarkedByAShape) {
  const float widest = halfWidthOf(*hud_->startGameTextModel) * kEntryScale * aspect();
  for (int32_t selection : {0, 1}) {
    SCOPED_TRACE(selection);
    state_->menuSelection = selection;
    const Frame frame = draw(0.0f);
    const auto marks = [&](float y) {
      return frame.litIn(-widest - 0.25f * aspect(), y - kLetterHalfHeight, -widest - 0.004f, y + kLetterHalfHeight, 20.0f)
          .size();
    };
    const size_t start = marks(kStartY), quit = marks(kQuitY);
    EXPECT_GT(selection == 0 ? start : quit, 20u);
    EXPECT_EQ(selection == 0 ? quit : start, 0u);
  }
}

// The game's name above the highscore line, centred, inside the window and
// the same share of the window's height at every size (the menu alone, as
// the HUD's corner reaches into the same rows).
TEST_P(MenuPicture, TitleStandsAboveTheEntriesAtEverySize) {
  const Frame frame = draw(0.0f, false);
  int left = frame.width(), right = -1, bottom = frame.height(), top = -1;
  for (int y = frame.row(0.5f); y < frame.row(0.86f); ++y)
    for (int x = 0; x < frame.width(); ++x)
      if (frame.luminance(x, y) > 40.0f) {
        left = std::min(left, x), right = std::max(right, x);
        bottom = std::min(bottom, y), top = std::max(top, y);
      }
  ASSERT_GE(right, 0) << "no title";
  std::printf("%dx%d title: columns %d to %d, rows %d to %d\n", width_, height_, left, right, bottom, top);
  EXPECT_GT(left, frame.width() / 20);
  EXPECT_LT(right, frame.width() - frame.width() / 20);
  EXPECT_NEAR(left, frame.width() - 1 - right, 3) << "centred";
  EXPECT_GT(right - left, frame.width() / 3) << "a logo, not a label";
  const float heightShare = static_cast<float>(top - bottom + 1) / static_cast<float>(frame.height());
  EXPECT_GT(heightShare, 0.07f);
  EXPECT_LT(heightShare, 0.14f);
}

// Over a bright scene: at start-up the scene shows as it is; after a lost
// game it is dimmed. The entries are drawn over the dimming and keep their
// brightness (measured over a black scene).
TEST_P(MenuPicture, SceneIsDimmedBehindTheMenuAfterALostGame) {
  constexpr float kGrey = 0.6f;
  const float open = 255.0f * kGrey;
  // A spot of the scene clear of every element: right of the entries.
  const auto scene = [](const Frame& frame) { return frame.luminance(frame.column(0.8f), frame.row(-0.7f)); };
  const float halfWidth = halfWidthOf(*hud_->quitTextModel) * kEntryScale * aspect();
  const auto letters = [&](const Frame& frame, float y) {
    return median(frame.litIn(-halfWidth, y - 0.6f * kLetterHalfHeight, halfWidth, y + 0.6f * kLetterHalfHeight, 20.0f));
  };
  state_->menuSelection = 0;
  const Frame startUp = draw(kGrey);
  const Frame startUpLetters = draw(0.0f);
  state_->lastGameScore = 1234.0;
  state_->lastGameSetHighscore = true;
  const Frame afterLoss = draw(kGrey);
  const Frame afterLossLetters = draw(0.0f);
  std::printf("%dx%d scene behind the menu: %.0f at start-up, %.0f after a lost game\n", width_, height_,
              scene(startUp), scene(afterLoss));
  EXPECT_NEAR(scene(startUp), open, 2.0f);
  EXPECT_LE(scene(afterLoss), 0.6f * open);
  EXPECT_GE(scene(afterLoss), 0.3f * open) << "dimmed, not blacked out";
  EXPECT_NEAR(letters(afterLossLetters, kStartY), letters(startUpLetters, kStartY), 3.0f);
  EXPECT_NEAR(letters(afterLossLetters, kQuitY), letters(startUpLetters, kQuitY), 3.0f);
}

// WCAG's contrast ratio of two 8-bit colours, by relative luminance.
float contrastRatio(const glm::vec3& a, const glm::vec3& b) {
  const auto relative = [](const glm::vec3& c) {
    const auto linear = [](float v) {
      v /= 255.0f;
      return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
  };
  const float la = relative(a), lb = relative(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The entries not selected against the sky behind them: its brightest
// stretch behind the entries in the game's menu (a screenshot at 640x480
// reads relative luminance 0.012 to 0.021 around them, about 0.16 in 8-bit
// grey) must leave them at 3:1 at least, WCAG's least for large text.
TEST_P(MenuPicture, EntriesNotSelectedStandAtThreeToOneAgainstTheSky) {
  constexpr float kSkyGrey = 0.16f;
  const float halfWidth = halfWidthOf(*hud_->quitTextModel) * kEntryScale * aspect();
  state_->menuSelection = 0;
  const Frame frame = draw(kSkyGrey, false);
  const glm::vec3 sky = frame.at(frame.column(0.8f), frame.row(-0.2f));
  for (const float y : {-0.2f, kQuitY}) {
    // The brightest pixels inside the letters' middle rows are the letters.
    glm::vec3 letters(0.0f);
    for (int py = frame.row(y - 0.6f * kLetterHalfHeight); py <= frame.row(y + 0.6f * kLetterHalfHeight); ++py)
      for (int px = frame.column(-halfWidth); px <= frame.column(halfWidth); ++px)
        if (frame.luminance(px, py) > 0.2126f * letters.r + 0.7152f * letters.g + 0.0722f * letters.b)
          letters = frame.at(px, py);
    const float ratio = contrastRatio(letters, sky);
    std::printf("%dx%d entry at %.1f: letters (%.0f %.0f %.0f) on sky (%.0f %.0f %.0f): %.2f:1\n", width_, height_, y,
                letters.r, letters.g, letters.b, sky.r, sky.g, sky.b, ratio);
    EXPECT_GE(ratio, 3.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuPicture, testing::ValuesIn(kSizes), [](const auto& size) {
  return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
});

}  // namespace
