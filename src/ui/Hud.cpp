// HUD construction, the laser gauge, the digit rows and the in-game display.
#include "ui/Hud.h"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "render/ShaderPrograms.h"

namespace plinkastrovenor::ui {

namespace {

const std::string kGuiObjects = "Resources/gui_objects/";

std::unique_ptr<assets::Model> loadGuiModel(const std::string& name) {
  return std::make_unique<assets::Model>(kGuiObjects + name + ".obj", false);
}

std::vector<assets::Mesh*> meshesOf(const assets::Model& model) {
  std::vector<assets::Mesh*> meshes;
  meshes.reserve(model.meshes.size());
  for (const auto& mesh : model.meshes) {
    meshes.push_back(mesh.get());
  }
  return meshes;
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

Hud::Hud(game::GameState& state, const int32_t& windowWidth, const int32_t& windowHeight)
    : gameState(&state), width(&windowWidth), height(&windowHeight) {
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

  placeDigitRows();
}

void Hud::placeDigitRows() {
  highscorePlaces = digitPlaces(5, 0.3f, 0.03, 0.36f, 0.35f);
  scorePlaces = digitPlaces(5, -0.672f, 0.023, 0.363f, 0.25f);
  levelPlaces = digitPlaces(2, -0.672f, 0.023, 0.563f, 0.25f);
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
  const float fill = glm::clamp(1.0f - 2.0f * gameState->laserCooldown, 0.0f, 1.0f);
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

void Hud::drawNumber(const std::vector<int>& digits, const std::vector<glm::mat4>& places) const {
  for (std::size_t k = places.size(); k-- > 0;) {
    digitElements[static_cast<std::size_t>(digits[k])]->drawAt(*textureProgram, places[k]);
  }
}

void Hud::drawHud() {
  laserBackground->draw(*textureProgram);
  laserBar->modelMatrix = laserBarMatrix();
  laserBar->draw(*textureProgram);
  laserFrame->draw(*textureProgram);

  textureProgram->setVec3("colorChange", glm::vec3(0.0f));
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
}

}  // namespace plinkastrovenor::ui
