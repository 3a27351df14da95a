// HUD construction, the laser gauge, the digit rows and the in-game display.
#include "ui/Hud.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "game/Rules.h"
#include "render/ShaderPrograms.h"
#include "ui/ScreenPalette.h"

namespace plinkastrovenor::ui {

namespace {

const std::string kGuiObjects = "Resources/gui_objects/";

// The menu's line under the highscore (which sits at 0.36).
constexpr float kLastGameY = 0.24f;

// The level banner: centred across the window above the ship, its digits
// after the label, as tall as the label's letters.
constexpr float kBannerY = 0.55f;
constexpr float kBannerScale = 0.45f;
constexpr float kBannerDigitScale = kBannerScale * 1.15f;
// Digit meshes are 0.09 wide around their centre (mesh units); the banner
// sets them 0.12 apart and about one letter's width after the label, as a
// space between two words.
constexpr float kDigitWidth = 0.09f;
constexpr float kDigitAdvance = 0.12f;
constexpr float kBannerGap = 0.15f;

// "+1 LIFE": centred under the level banner, a little smaller.
constexpr float kLifeBackY = 0.42f;
constexpr float kLifeBackScale = 0.3f;

// "DAILY 2026-12-18" under the life icons while a daily challenge plays.
constexpr float kDailyLineX = -0.97f;
constexpr float kDailyLineY = 0.78f;
constexpr float kDailyLineScale = 0.2f;

// The new-best mark beside a lost game's score.
constexpr float kMarkScale = 0.25f;
constexpr float kMarkGap = 0.05f;

std::unique_ptr<assets::Model> loadGuiModelFile(const std::string& name, assets::ModelFilesAhead* readAhead) {
  return std::make_unique<assets::Model>(kGuiObjects + name + ".obj", false, readAhead);
}

std::vector<assets::Mesh*> meshesOf(const assets::Model& model) {
  std::vector<assets::Mesh*> meshes;
  meshes.reserve(model.meshes.size());
  for (const auto& mesh : model.meshes) {
    meshes.push_back(mesh.get());
  }
  return meshes;
}

// Horizontal extent and vertical middle of a model's meshes.
struct MeshBounds {
  float left = 0.0f, right = 0.0f, middle = 0.0f;
};
MeshBounds boundsOf(const std::vector<assets::Mesh*>& meshes) {
  bool first = true;
  float bottom = 0.0f, top = 0.0f;
  MeshBounds bounds;
  for (const assets::Mesh* mesh : meshes) {
    for (const glm::vec3& p : mesh->positions) {
      bounds.left = first ? p.x : std::min(bounds.left, p.x);
      bounds.right = first ? p.x : std::max(bounds.right, p.x);
      bottom = first ? p.y : std::min(bottom, p.y);
      top = first ? p.y : std::max(top, p.y);
      first = false;
    }
  }
  bounds.middle = 0.5f * (bottom + top);
  return bounds;
}

// Scales a mesh by scale (times the height-to-width ratio across) and moves
// the mesh point `anchor` to the screen point `at`.
glm::mat4 placeAt(const glm::vec2& at, const glm::vec2& anchor, float scale, float aspect) {
  const glm::vec3 size(scale * aspect, scale, scale);
  const glm::vec3 offset(at.x - anchor.x * size.x, at.y - anchor.y * size.y, -1.0f);
  return glm::scale(glm::translate(glm::mat4(1.0f), offset), size);
}

std::size_t decimalDigits(uint32_t number) {
  std::size_t count = 1;
  for (; number >= 10; number /= 10) {
    ++count;
  }
  return count;
}

}  // namespace

std::vector<int> rowDigits(double number, std::size_t places) {
  std::vector<int> digits(places, 0);
  const double whole = std::trunc(number);
  // A negative remainder has no digit mesh, and a huge score must not
  // overflow an integer conversion: both show zeros or their lowest digits.
  if (!std::isfinite(whole) || whole <= 0.0) {
    return digits;
  }
  double modulus = 1.0;
  for (std::size_t k = 0; k < places; ++k) {
    modulus *= 10.0;
  }
  // fmod is exact, so the lowest digits survive even beyond 2^53.
  auto n = static_cast<uint64_t>(std::fmod(whole, modulus));
  for (std::size_t k = places; k-- > 0;) {
    digits[k] = static_cast<int>(n % 10);
    n /= 10;
  }
  return digits;
}

Hud::Hud(const game::GameState& state, const int32_t& windowWidth, const int32_t& windowHeight,
         assets::ModelFilesAhead* readAhead)
    : gameState(&state), width(&windowWidth), height(&windowHeight) {
  const auto loadGuiModel = [readAhead](const std::string& name) { return loadGuiModelFile(name, readAhead); };
  lifeIconModel = loadGuiModel("life_icon");
  lifeIcon1 = element({-0.92f, 0.885f}, 0.09f, *lifeIconModel);
  lifeIcon2 = element({-0.82f, 0.885f}, 0.09f, *lifeIconModel);
  lifeIcon3 = element({-0.72f, 0.885f}, 0.09f, *lifeIconModel);

  const glm::vec2 gauge(-0.7f, 0.487f);
  laserFrameModel = loadGuiModel("laser_frame");
  laserFrame = element(gauge, 0.2f, *laserFrameModel);
  laserBarModel = loadGuiModel("laser_bar");
  laserBar = element(gauge, 0.2f, *laserBarModel);
  laserBackgroundModel = loadGuiModel("laser_background");
  laserBackground = element(gauge, 0.2f, *laserBackgroundModel);

  textureProgram = render::createTextureProgram();
  text = std::make_unique<TextPainter>();

  highscoreTextModel = loadGuiModel("highscore_text");
  laserTextModel = loadGuiModel("laser_text");
  levelTextModel = loadGuiModel("level_text");
  quitTextModel = loadGuiModel("quit_text");
  scoreTextModel = loadGuiModel("score_text");
  startGameTextModel = loadGuiModel("start_game_text");
  levelText = element({-0.85f, 0.6f}, 0.2f, *levelTextModel);
  laserText = element({-0.85f, 0.5f}, 0.2f, *laserTextModel);
  scoreText = element({-0.85f, 0.4f}, 0.2f, *scoreTextModel);
  highscoreText = element({0.0f, 0.4f}, 0.3f, *highscoreTextModel);
  startGameText = element({0.0f, 0.0f}, 0.3f, *startGameTextModel);
  quitText = element({0.0f, -0.4f}, 0.3f, *quitTextModel);

  for (char digit = '0'; digit <= '9'; ++digit) {
    digitModels.push_back(loadGuiModel(std::string(1, digit)));
    digitElements.push_back(element({0.0f, 0.0f}, 1.0f, *digitModels.back()));
  }
  newBestTextModel = loadGuiModel("new_best_text");
  // Placed at every draw, like the title: no elements of their own.
  lifeBackTextModel = loadGuiModel("life_back_text");
  demoTextModel = loadGuiModel("demo_text");
  titleModel = loadGuiModel("title");
  menuMarkerModel = loadGuiModel("menu_marker");
  menuDimModel = loadGuiModel("menu_dim");
  pauseShadeModel = loadGuiModel("pause_shade");
  pausedTextModel = loadGuiModel("paused_text");
  pauseKeysTextModel = loadGuiModel("pause_keys_text");
  pausedText = element({0.0f, 0.15f}, 0.6f, *pausedTextModel);
  pauseKeysText = element({0.0f, -0.5f}, 0.3f, *pauseKeysTextModel);

  placeDigitRows();
}

void Hud::placeDigitRows() {
  highscorePlaces = digitPlaces(5, 0.3f, 0.03, 0.36f, 0.35f);
  scorePlaces = digitPlaces(5, -0.672f, 0.023, 0.363f, 0.25f);
  levelPlaces = digitPlaces(2, -0.672f, 0.023, 0.563f, 0.25f);
  lastGamePlaces = digitPlaces(5, 0.3f, 0.03, kLastGameY, 0.35f);
}

void Hud::followWindowSize() {
  // Positions are in normalised device coordinates, so corners and centre
  // stay put; only the proportions depend on the window's shape.
  for (GuiElement* placed : placedElements_) {
    placed->place();
  }
  placeDigitRows();
}

std::unique_ptr<GuiElement> Hud::element(const glm::vec2& position, float scale,
                                         const assets::Model& model) {
  auto built = std::make_unique<GuiElement>(position, *width, *height, scale);
  built->setMeshes(meshesOf(model));
  placedElements_.push_back(built.get());
  return built;
}

std::vector<glm::mat4> Hud::digitPlaces(std::size_t count, float firstX, double step, float y,
                                        float scale) const {
  const float aspect = heightToWidth(*width, *height);
  std::vector<glm::mat4> places;
  for (std::size_t k = 0; k < count; ++k) {
    const float x = firstX + static_cast<float>(step * static_cast<double>(k));
    places.push_back(screenMatrix({x, y}, scale, aspect));
  }
  return places;
}

glm::mat4 Hud::laserBarMatrix() const {
  const float fill = glm::clamp(1.0f - gameState->laserCooldown / game::kLaserCooldown, 0.0f, 1.0f);
  const float aspect = heightToWidth(*width, *height);
  const float s = laserBar->scale;
  // The bar mesh spans x from -1 to 1; moving it left by s * a * (1 - fill)
  // keeps its left end where the full bar's is.
  const glm::vec3 at(laserBar->position.x + s * aspect * (fill - 1.0f), laserBar->position.y, -1.0f);
  return glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(fill * s * aspect, s, s));
}

std::vector<int> Hud::scoreDigits() const {
  return rowDigits(gameState->score, scorePlaces.size());
}

std::vector<int> Hud::levelDigits() const {
  // The level being played is the one before the next to be created.
  const auto playing = static_cast<int64_t>(gameState->nextLevelNumber) - 1;
  return rowDigits(static_cast<double>(playing), levelPlaces.size());
}

std::vector<int> Hud::highscoreDigits() const {
  return rowDigits(gameState->highscore, highscorePlaces.size());
}

std::vector<int> Hud::lastGameDigits() const {
  return rowDigits(gameState->lastGameScore, lastGamePlaces.size());
}

std::vector<glm::mat4> Hud::levelBannerPlacements() const {
  const float aspect = heightToWidth(*width, *height);
  const MeshBounds label = boundsOf(levelText->meshes);
  const std::size_t count = decimalDigits(gameState->feedback.bannerLevel);
  const float labelWidth = (label.right - label.left) * kBannerScale * aspect;
  const float gap = kBannerGap * kBannerScale * aspect;
  const float advance = kDigitAdvance * kBannerDigitScale * aspect;
  const float digitWidth = kDigitWidth * kBannerDigitScale * aspect;
  const float total = labelWidth + gap + static_cast<float>(count - 1) * advance + digitWidth;
  const float left = -0.5f * total;

  std::vector<glm::mat4> placements;
  placements.push_back(placeAt({left, kBannerY}, {label.left, label.middle}, kBannerScale, aspect));
  for (std::size_t k = 0; k < count; ++k) {
    const float centre = left + labelWidth + gap + 0.5f * digitWidth + static_cast<float>(k) * advance;
    placements.push_back(placeAt({centre, kBannerY}, {0.0f, 0.0f}, kBannerDigitScale, aspect));
  }
  return placements;
}

void Hud::drawMeshesAt(const std::vector<std::unique_ptr<assets::Mesh>>& meshes,
                       const glm::mat4& placement) const {
  textureProgram->use();
  textureProgram->set(render::kModel, placement);
  textureProgram->set(render::kViewProject, glm::mat4(1.0f));
  for (const auto& mesh : meshes) {
    mesh->draw(textureProgram->attributes(), kGuiDrawing);
  }
}

void Hud::drawLastGame() const {
  // The score label moves from the HUD's corner to the line under the
  // highscore label, ending where that label ends; the digits follow as
  // the highscore's do, and a new best gets its mark after them.
  const float aspect = heightToWidth(*width, *height);
  const float line = lastGamePlaces.front()[3].y;
  const MeshBounds highscoreLabel = boundsOf(highscoreText->meshes);
  const float labelsEnd = (highscoreText->modelMatrix * glm::vec4(highscoreLabel.right, 0.0f, 0.0f, 1.0f)).x;
  const MeshBounds label = boundsOf(scoreText->meshes);
  scoreText->drawAt(*textureProgram, placeAt({labelsEnd, line}, {label.right, label.middle},
                                             highscoreText->scale, aspect));
  drawNumber(lastGameDigits(), lastGamePlaces);

  if (gameState->lastGameSetHighscore) {
    const float digitsEnd = lastGamePlaces.back()[3].x;
    const MeshBounds mark = boundsOf(meshesOf(*newBestTextModel));
    drawMeshesAt(newBestTextModel->meshes,
                 placeAt({digitsEnd + kMarkGap * aspect, line}, {mark.left, mark.middle}, kMarkScale, aspect));
  }
}

void Hud::drawLevelBanner() const {
  const std::vector<glm::mat4> placements = levelBannerPlacements();
  levelText->drawAt(*textureProgram, placements[0]);
  const std::vector<int> digits =
      rowDigits(static_cast<double>(gameState->feedback.bannerLevel), placements.size() - 1);
  for (std::size_t k = 0; k < digits.size(); ++k) {
    digitElements[static_cast<std::size_t>(digits[k])]->drawAt(*textureProgram, placements[k + 1]);
  }
  if (gameState->feedback.bannerLifeBack) {
    drawMeshesAt(lifeBackTextModel->meshes,
                 screenMatrix({0.0f, kLifeBackY}, kLifeBackScale, heightToWidth(*width, *height)));
  }
}

void Hud::drawNumber(const std::vector<int>& digits, const std::vector<glm::mat4>& places) const {
  for (std::size_t k = places.size(); k-- > 0;) {
    digitElements[static_cast<std::size_t>(digits[k])]->drawAt(*textureProgram, places[k]);
  }
}

void Hud::drawHud() const {
  laserBackground->draw(*textureProgram);
  laserBar->drawAt(*textureProgram, laserBarMatrix());
  laserFrame->draw(*textureProgram);

  textureProgram->set(render::kColorChange, glm::vec3(0.0f));
  laserText->draw(*textureProgram);
  scoreText->draw(*textureProgram);
  levelText->draw(*textureProgram);

  if (gameState->lives >= 3) {
    lifeIcon3->draw(*textureProgram);
  }
  if (gameState->lives >= 2) {
    lifeIcon2->draw(*textureProgram);
  }
  if (gameState->lives >= 1) {
    lifeIcon1->draw(*textureProgram);
  }

  drawNumber(scoreDigits(), scorePlaces);
  drawNumber(levelDigits(), levelPlaces);

  const bool inPlay = !gameState->inMenu && gameState->playback != game::Playback::kDemo;
  if (gameState->feedback.showsLevelBanner() && inPlay) {
    drawLevelBanner();
  }
  // A daily challenge says so, with its day, under the lives.
  if (gameState->challengeDay != 0 && !gameState->inMenu) {
    drawShadowedText("DAILY " + game::dayText(gameState->challengeDay), {kDailyLineX, kDailyLineY}, kDailyLineScale,
                     kAmberColour, TextAlign::kLeft, false);
  }
}

}  // namespace plinkastrovenor::ui
