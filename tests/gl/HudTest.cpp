// The HUD and menu drawn from the generated meshes into a 640x480 target and
// read back: digit rows, life icons, the laser gauge, the menu highlight,
// the near-plane depth, and the placement lines printed at construction.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "CaptureStdout.h"
#include "SilentGameState.h"
#include "GlTestFiles.h"
#include "game/GameState.h"
#include "ui/Hud.h"

namespace {

namespace game = plinkastrovenor::game;
namespace ui = plinkastrovenor::ui;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

std::string joined(const std::vector<int>& digits) {
  std::string text;
  for (int digit : digits) {
    text += std::to_string(digit);
  }
  return text;
}

struct Rgb {
  int r, g, b;
};

Rgb rgbOf(uint32_t rgba) {
  return {static_cast<int>(rgba >> 24), static_cast<int>((rgba >> 16) & 0xFF),
          static_cast<int>((rgba >> 8) & 0xFF)};
}

bool near(uint32_t rgba, const glm::vec3& colour) {
  const Rgb p = rgbOf(rgba);
  const auto close = [](int channel, float expected) {
    return std::abs(channel - static_cast<int>(expected * 255.0f + 0.5f)) <= 3;
  };
  return close(p.r, colour.r) && close(p.g, colour.g) && close(p.b, colour.b);
}

// The generated meshes' colours (one white texture times the material's).
const glm::vec3 kLaserBar(1.0f, 0.30f, 0.12f);
const glm::vec3 kLaserBackground(0.05f, 0.06f, 0.10f);
const glm::vec3 kLifeIcon(0.35f, 0.85f, 1.0f);

// Pixels of a window-space rectangle, lower left first.
std::vector<uint32_t> readRect(int x, int y, int w, int h) {
  std::vector<unsigned char> bytes(static_cast<size_t>(w * h * 4));
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
  std::vector<uint32_t> pixels;
  for (size_t i = 0; i < bytes.size(); i += 4) {
    pixels.push_back((uint32_t{bytes[i]} << 24) | (uint32_t{bytes[i + 1]} << 16) |
                     (uint32_t{bytes[i + 2]} << 8) | uint32_t{bytes[i + 3]});
  }
  return pixels;
}

// Whether any lettering (drawn over the black background) in the
// rectangle carries the menu's blue highlight; fails the test when there is
// no lettering at all.
bool highlighted(int x, int y, int w, int h) {
  bool lettering = false;
  bool blue = false;
  for (uint32_t pixel : readRect(x, y, w, h)) {
    const Rgb p = rgbOf(pixel);
    if (std::max({p.r, p.g, p.b}) > 100) {
      lettering = true;
      blue = blue || (p.b > 200 && p.b > p.r + 80);
    }
  }
  EXPECT_TRUE(lettering) << "no entry drawn at " << x << "," << y;
  return blue;
}

// Mean colour of the lettering in a rectangle (0 to 1 per channel).
glm::vec3 letteringColour(int x, int y, int w, int h) {
  glm::vec3 sum(0.0f);
  int count = 0;
  for (uint32_t pixel : readRect(x, y, w, h)) {
    const Rgb p = rgbOf(pixel);
    if (std::max({p.r, p.g, p.b}) > 60) {
      sum += glm::vec3(p.r, p.g, p.b) / 255.0f;
      ++count;
    }
  }
  EXPECT_GT(count, 20) << "no lettering at " << x << "," << y;
  return count > 0 ? sum / static_cast<float>(count) : sum;
}

float luminance(const glm::vec3& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
float saturation(const glm::vec3& c) {
  const float high = std::max({c.r, c.g, c.b});
  return high > 0.0f ? (high - std::min({c.r, c.g, c.b})) / high : 0.0f;
}

// Number of lit pixels in a rectangle.
int litPixels(int x, int y, int w, int h) {
  int lit = 0;
  for (uint32_t pixel : readRect(x, y, w, h)) {
    const Rgb p = rgbOf(pixel);
    lit += std::max({p.r, p.g, p.b}) > 60 ? 1 : 0;
  }
  return lit;
}

class HudTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    state_ = plinktest::silentGameState();
    hud_ = std::make_unique<ui::Hud>(*state_, width_, height_);
  }
  static void TearDownTestSuite() {
    hud_.reset();
    state_.reset();
  }

  void SetUp() override {
    state_->lastGameScore = -1.0;
    state_->lastGameSetHighscore = false;
    state_->feedback = game::PlayerFeedback();
    state_->inMenu = true;
    state_->lives = 3;
    state_->laserCooldown = 0.0f;
    state_->score = 0.0;
    state_->highscore = 0.0;
    state_->nextLevelNumber = 2;
    state_->menuSelection = 0;
    state_->playback = game::Playback::kNone;
    target_ = std::make_unique<plinktest::TestFramebuffer>(kWidth, kHeight);
    target_->clear(0.0f, 0.0f, 0.0f);
    glGetError();
  }
  void TearDown() override {
    target_.reset();
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
  }

  // The frame render's overlay step: depth test on against what the scene
  // left, no depth writes, alpha blending.
  static void drawOverlay(bool withMenu) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    hud_->drawHud();
    if (withMenu) {
      hud_->drawMenu();
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }

  // Built once per suite and released before the GL context goes.
  static std::unique_ptr<game::GameState> state_;
  static std::unique_ptr<ui::Hud> hud_;
  static int32_t width_;
  static int32_t height_;
  std::unique_ptr<plinktest::TestFramebuffer> target_;
};

std::unique_ptr<game::GameState> HudTest::state_;
std::unique_ptr<ui::Hud> HudTest::hud_;
int32_t HudTest::width_ = kWidth;
int32_t HudTest::height_ = kHeight;

// ---- digit rows -------------------------------------------------------------

struct DigitCase {
  double number;
  size_t places;
  const char* shown;
};

TEST(HudDigits, RowsPadWithZerosAndKeepTheLowestDigits) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  const DigitCase cases[] = {
      {7.9, 5, "00007"},       {123456.7, 5, "23456"},  {1.0, 2, "01"},
      {0.0, 5, "00000"},       {99999.999, 5, "99999"}, {100000.0, 5, "00000"},
      {3.0e9 + 42.0, 5, "00042"},  // beyond a 32-bit integer
      {1.0e20, 5, "00000"},        // beyond a 64-bit integer
      {-3.0, 5, "00000"},          // no digit mesh for a negative remainder
      {-0.5, 2, "00"},             {nan, 5, "00000"},       {infinity, 5, "00000"},
  };
  for (const DigitCase& c : cases) {
    EXPECT_EQ(joined(ui::rowDigits(c.number, c.places)), c.shown) << c.number;
  }
}

struct StateCase {
  double score;
  uint32_t nextLevelNumber;
  double highscore;
  const char* score5;
  const char* level2;
  const char* highscore5;
};

TEST_F(HudTest, RowsShowScoreLevelBeingPlayedAndHighscore) {
  const StateCase cases[] = {
      {7.9, 2, 123456.5, "00007", "01", "23456"},
      {0.0, 13, 0.0, "00000", "12", "00000"},
      {42.0, 101, 42.0, "00042", "00", "00042"},
      // Right after the menu's start entry, before the new level exists.
      {0.0, 1, 7.0, "00000", "00", "00007"},
      // A counter that never started must not wrap round to 4294967295.
      {0.0, 0, 0.0, "00000", "00", "00000"},
  };
  for (const StateCase& c : cases) {
    state_->score = c.score;
    state_->nextLevelNumber = c.nextLevelNumber;
    state_->highscore = c.highscore;
    EXPECT_EQ(joined(hud_->scoreDigits()), c.score5) << c.score;
    EXPECT_EQ(joined(hud_->levelDigits()), c.level2) << c.nextLevelNumber;
    EXPECT_EQ(joined(hud_->highscoreDigits()), c.highscore5) << c.highscore;
  }
}

// ---- laser gauge ------------------------------------------------------------

struct GaugeCase {
  float cooldown;
  float fill;
};

TEST_F(HudTest, LaserBarShortensTowardsTheGaugeLeftEnd) {
  const float aspect = static_cast<float>(kHeight) / static_cast<float>(kWidth);
  const float fullLeft = -0.7f - 0.2f * aspect;
  const GaugeCase cases[] = {{0.0f, 1.0f}, {0.1f, 0.8f},  {0.25f, 0.5f},
                             {0.5f, 0.0f}, {0.7f, 0.0f},  {-0.2f, 1.0f}};
  for (const GaugeCase& c : cases) {
    state_->laserCooldown = c.cooldown;
    const glm::mat4 bar = hud_->laserBarMatrix();
    const glm::vec4 left = bar * glm::vec4(-1.0f, 0.0f, 0.0f, 1.0f);
    const glm::vec4 right = bar * glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    const glm::vec4 top = bar * glm::vec4(-1.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_NEAR(left.x, fullLeft, 1e-6) << c.cooldown;
    EXPECT_NEAR(right.x - left.x, 2.0f * 0.2f * aspect * c.fill, 1e-6) << c.cooldown;
    EXPECT_FLOAT_EQ(left.y, 0.487f) << "the height never changes";
    EXPECT_FLOAT_EQ(top.y - left.y, 0.2f);
    EXPECT_FLOAT_EQ(left.z, -1.0f);
  }
}

struct GaugePixels {
  float cooldown;
  glm::vec3 leftQuarter;
  glm::vec3 rightQuarter;
};

TEST_F(HudTest, LaserGaugeDrawsTheBarOverItsBackground) {
  // The gauge spans x from -0.85 to -0.55 at this size: pixels 48 to 144,
  // its middle line at y 0.487 (pixel row 356).
  const GaugePixels cases[] = {{0.0f, kLaserBar, kLaserBar},
                               {0.25f, kLaserBar, kLaserBackground},
                               {0.5f, kLaserBackground, kLaserBackground}};
  for (const GaugePixels& c : cases) {
    target_->clear(0.0f, 0.0f, 0.0f);
    state_->laserCooldown = c.cooldown;
    drawOverlay(false);
    EXPECT_TRUE(near(target_->pixel(72, 356), c.leftQuarter))
        << c.cooldown << ": " << std::hex << target_->pixel(72, 356);
    EXPECT_TRUE(near(target_->pixel(120, 356), c.rightQuarter))
        << c.cooldown << ": " << std::hex << target_->pixel(120, 356);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// ---- life icons -------------------------------------------------------------

struct LivesCase {
  int32_t lives;
  bool icon[3];
};

TEST_F(HudTest, LifeIconsShowUpToThreeLives) {
  // Icon centres at x -0.92, -0.82, -0.72; the icon's widest row lies just
  // below its centre (y 0.885).
  const int columns[3] = {25, 57, 89};
  const LivesCase cases[] = {{0, {false, false, false}}, {1, {true, false, false}},
                             {2, {true, true, false}},    {3, {true, true, true}},
                             {5, {true, true, true}},     {-1, {false, false, false}}};
  for (const LivesCase& c : cases) {
    target_->clear(0.0f, 0.0f, 0.0f);
    state_->lives = c.lives;
    drawOverlay(false);
    for (int i = 0; i < 3; ++i) {
      const uint32_t pixel = target_->pixel(columns[i], 448);
      EXPECT_EQ(near(pixel, kLifeIcon), c.icon[i])
          << c.lives << " lives, icon " << i + 1 << ": " << std::hex << pixel;
    }
  }
}

// ---- depth ------------------------------------------------------------------

TEST_F(HudTest, HudShowsOverTheDepthTheScenePassLeaves) {
  // The last full-screen pass leaves depth 0.5 everywhere; the HUD lies on
  // the near plane and must pass the default less-than test against it.
  glClearDepth(0.5);
  glClear(GL_DEPTH_BUFFER_BIT);
  glClearDepth(1.0);
  glDepthFunc(GL_LESS);
  drawOverlay(true);
  EXPECT_TRUE(near(target_->pixel(25, 448), kLifeIcon));
  EXPECT_TRUE(near(target_->pixel(72, 356), kLaserBar));
  float depth = 0.0f;
  glReadPixels(25, 448, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  EXPECT_FLOAT_EQ(depth, 0.5f) << "the overlay writes no depth";
  glDisable(GL_DEPTH_TEST);
}

// ---- menu -------------------------------------------------------------------

TEST_F(HudTest, MenuHighlightsTheSelectedEntryOnly) {
  // Start game is centred on the screen, quit 0.4 below it (pixel row 144).
  for (int32_t selection : {0, 1}) {
    target_->clear(0.0f, 0.0f, 0.0f);
    state_->menuSelection = selection;
    drawOverlay(true);
    EXPECT_EQ(highlighted(200, 232, 240, 17), selection == 0) << selection;
    EXPECT_EQ(highlighted(200, 136, 240, 17), selection == 1) << selection;
    EXPECT_FALSE(highlighted(250, 310, 155, 32)) << "the highscore label stays plain";
  }
  // The HUD after a menu frame draws without the highlight again.
  target_->clear(0.0f, 0.0f, 0.0f);
  state_->menuSelection = 1;
  drawOverlay(true);
  drawOverlay(false);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The selected entry must read as the marked one at a glance: the only
// coloured entry, at least as bright as the other, never a paler version
// of it.
TEST_F(HudTest, SelectedEntryStandsOutFromTheOther) {
  for (int32_t selection : {0, 1}) {
    SCOPED_TRACE(selection);
    target_->clear(0.02f, 0.03f, 0.06f);
    state_->menuSelection = selection;
    drawOverlay(true);
    const glm::vec3 start = letteringColour(200, 232, 240, 17);
    const glm::vec3 quit = letteringColour(200, 136, 240, 17);
    const glm::vec3 selected = selection == 0 ? start : quit;
    const glm::vec3 other = selection == 0 ? quit : start;
    EXPECT_GE(luminance(selected), luminance(other));
    EXPECT_GT(saturation(selected), saturation(other) + 0.3f);
    EXPECT_GT(glm::length(selected - other), 0.4f);
  }
}

// After a lost game the menu shows its score on the line under the
// highscore (y 0.24, pixel row 298), and a mark after the digits only when
// it was a new best.
TEST_F(HudTest, MenuShowsTheLostGamesScoreAndMarksANewBest) {
  const struct {
    double lastGameScore;
    bool newBest;
    bool row;
  } cases[] = {{-1.0, false, false}, {1234.0, false, true}, {1234.0, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lastGameScore << " " << c.newBest);
    target_->clear(0.0f, 0.0f, 0.0f);
    state_->lastGameScore = c.lastGameScore;
    state_->lastGameSetHighscore = c.newBest;
    drawOverlay(true);
    EXPECT_EQ(litPixels(404, 290, 60, 17) > 0, c.row) << "digits";
    EXPECT_EQ(litPixels(200, 290, 200, 17) > 0, c.row) << "label";
    EXPECT_EQ(litPixels(480, 290, 150, 17) > 0, c.newBest) << "new-best mark";
  }
  target_->clear(0.0f, 0.0f, 0.0f);
  state_->lastGameScore = 1234.0;
  drawOverlay(false);
  EXPECT_EQ(litPixels(200, 290, 430, 17), 0) << "not outside the menu";
}

// A level start shows "LEVEL n" across the middle of the upper screen
// (y 0.55, pixel row 372) while its timer runs, in play only, and "+1 LIFE"
// under it (y 0.42, pixel row 341) when the level gave a life back.
TEST_F(HudTest, LevelBannerShowsWhileItsTimerRunsInPlay) {
  const struct {
    float left;
    bool inMenu;
    bool lifeBack;
    bool shown;
  } cases[] = {{0.0f, false, false, false}, {1.5f, false, false, true}, {1.5f, true, false, false},
               {1.5f, false, true, true},   {0.0f, false, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " " << c.inMenu << " " << c.lifeBack);
    target_->clear(0.0f, 0.0f, 0.0f);
    state_->inMenu = c.inMenu;
    state_->feedback.levelBannerLeft = c.left;
    state_->feedback.bannerLevel = 12;
    state_->feedback.bannerLifeBack = c.lifeBack;
    drawOverlay(false);
    const int lit = litPixels(170, 355, 300, 35);
    EXPECT_EQ(lit > 0, c.shown);
    const int lifeBack = litPixels(220, 332, 200, 19);
    EXPECT_EQ(lifeBack > 0, c.shown && c.lifeBack) << "+1 LIFE";
    if (lifeBack > 0) {
      EXPECT_NEAR(static_cast<double>(litPixels(220, 332, 100, 19)) / lifeBack, 0.5, 0.15) << "centred";
    }
    if (c.shown) {
      // Centred: as much lettering left of the middle as right of it.
      const int left = litPixels(170, 355, 150, 35);
      EXPECT_NEAR(static_cast<double>(left) / lit, 0.5, 0.15);
    }
  }
}

// A kept game playing behind the menu is marked "DEMO" under the entries
// (y -0.72, pixel row 67); the plain menu has no such mark.
TEST_F(HudTest, MenuMarksADemoPlayingBehindIt) {
  for (const game::Playback playback : {game::Playback::kNone, game::Playback::kDemo}) {
    const bool demo = playback == game::Playback::kDemo;
    SCOPED_TRACE(demo);
    target_->clear(0.0f, 0.0f, 0.0f);
    state_->playback = playback;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    hud_->drawMenu();
    glDepthMask(GL_TRUE);
    const int lit = litPixels(220, 50, 200, 35);
    EXPECT_EQ(lit > 0, demo);
    if (demo) {
      EXPECT_GT(lit, 100) << "readable letters";
      EXPECT_NEAR(static_cast<double>(litPixels(220, 50, 100, 35)) / lit, 0.5, 0.15) << "centred";
    }
  }
}

TEST_F(HudTest, MenuDrawsTheHighscoreRowRightOfItsLabel) {
  // Highscore places from x 0.3 (pixel 416) on, centred at y 0.36 (326).
  const auto litColumns = [] {
    int lit = 0;
    for (uint32_t pixel : readRect(404, 318, 60, 17)) {
      lit += rgbOf(pixel).g > 200 ? 1 : 0;
    }
    return lit;
  };
  drawOverlay(false);
  EXPECT_EQ(litColumns(), 0) << "no highscore row outside the menu";
  target_->clear(0.0f, 0.0f, 0.0f);
  drawOverlay(true);
  EXPECT_GT(litColumns(), 0);
}

// ---- construction -----------------------------------------------------------

TEST(HudConstruction, EveryElementPrintsTheHeightToWidthRatio) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  int32_t width = 1280;
  int32_t height = 1024;
  std::string text;
  {
    plinktest::CaptureStream out;
    game::GameState state;
    const ui::Hud hud(state, width, height);
    text = out.text();
  }
  std::istringstream lines(text);
  std::string line;
  int elements = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("aspect ratio: ", 0) == 0) {
      EXPECT_EQ(line, "aspect ratio: 0.8");
      ++elements;
    }
  }
  // Three icons, three gauge parts, six labels, ten digits and the pause
  // screen's two lines.
  EXPECT_EQ(elements, 24);
  EXPECT_NE(text.find("Resources/gui_objects/start_game_text.obj\n"), std::string::npos);
  EXPECT_NE(text.find("Resources/gui_objects/9.obj\n"), std::string::npos);
}

TEST(HudConstruction, ElementKeepsItsPlacementWhenTheWindowChanges) {
  int32_t width = 1280;
  int32_t height = 1024;
  plinktest::CaptureStream out;
  const ui::GuiElement element({-0.7f, 0.487f}, width, height, 0.2f);
  EXPECT_EQ(out.text(), "aspect ratio: 0.8\n");
  width = 640;
  const glm::vec4 right = element.modelMatrix * glm::vec4(1.0f, 1.0f, 0.0f, 1.0f);
  EXPECT_FLOAT_EQ(right.x, -0.7f + 0.2f * 0.8f);
  EXPECT_FLOAT_EQ(right.y, 0.487f + 0.2f);
  EXPECT_FLOAT_EQ(right.z, -1.0f);
}

}  // namespace
