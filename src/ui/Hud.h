// The heads-up display and the menu screen: lives, laser gauge, level and
// score over the scene, and the menu's entries and highscore, all drawn from
// small flat meshes with the texture program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "assets/Model.h"
#include "game/GameState.h"
#include "render/ShaderProgram.h"
#include "ui/GuiElement.h"
#include "ui/BestGamesPage.h"
#include "ui/OptionsPage.h"
#include "ui/TextPainter.h"

namespace plinkastrovenor::ui {

// The digits a row of the given number of places shows for a number,
// leftmost first: the whole part, padded with leading zeros, of which only
// the lowest digits fit. Negative and non-finite numbers show all zeros.
std::vector<int> rowDigits(double number, std::size_t places);

class Hud {
 public:
  // Loads every HUD and menu mesh from Resources/gui_objects/ (taking the
  // files read ahead in readAhead, when given) and builds the texture
  // program; any failure there ends the process. The game state and the
  // window size are read at every draw and must outlive the HUD.
  Hud(const game::GameState& state, const int32_t& windowWidth, const int32_t& windowHeight,
      assets::ModelFilesAhead* readAhead = nullptr);
  Hud(const Hud&) = delete;
  Hud& operator=(const Hud&) = delete;

  // Laser gauge, labels, life icons, score and level, over whatever the
  // current framebuffer holds, and a level's banner while it shows.
  void drawHud() const;
  // The title, the highscore and the three entries (START GAME, OPTIONS,
  // QUIT), the selected one
  // highlighted and marked; after a lost game the scene behind is dimmed
  // and the game's score shown, marked when it was a new best; a kept game
  // playing behind is dimmed too and marked "DEMO". Without withCover the
  // dimming is left out: it was drawn already (drawMenuCover).
  void drawMenu(bool withCover = true) const;
  // The menu's dimming alone, over whatever the current framebuffer holds
  // and only while blending is on: drawn into the picture before it is
  // scaled up, it darkens a few pixels instead of the whole window's.
  void drawMenuCover() const;
  // The options screen over the dimmed scene: its page's title, rows of
  // names and values with the selected row lifted, and the line of keys.
  void drawOptions(const OptionsPage& page) const;
  // The table of best games over the dimmed scene: its title, a heading,
  // a row per game in columns (the selected one lifted), today's
  // challenge's best and the keys.
  void drawBestGames(const BestGamesPage& page) const;
  // Over a paused game: the scene dimmed, "PAUSED" and pauseKeysLine, the
  // keys to go on or to leave for the menu.
  void drawPause() const;
  // Places every element and digit row again for the window size now.
  void followWindowSize();

  // The laser bar's placement for the current cooldown: full at 0, empty
  // from 0.5 on, shortening towards the gauge's left end.
  glm::mat4 laserBarMatrix() const;
  // What the digit rows show for the current game state.
  std::vector<int> scoreDigits() const;
  std::vector<int> levelDigits() const;
  std::vector<int> highscoreDigits() const;
  std::vector<int> lastGameDigits() const;
  // Placement of the level banner's label (first) and of each of its
  // digits, centred across the window at its current size.
  std::vector<glm::mat4> levelBannerPlacements() const;

  const game::GameState* gameState;
  std::unique_ptr<render::ShaderProgram> textureProgram;
  // Text drawn at run time: the menu's entries, the pause screen's keys.
  std::unique_ptr<TextPainter> text;
  // The pause screen's line of keys, named as the player's bindings and
  // keyboard layout have them; the game sets it, the HUD only draws it.
  std::string pauseKeysLine = "P: RESUME    ESC: MENU";

  std::unique_ptr<assets::Model> lifeIconModel;
  std::unique_ptr<assets::Model> laserFrameModel;
  std::unique_ptr<assets::Model> laserBackgroundModel;
  std::unique_ptr<assets::Model> laserBarModel;

  std::unique_ptr<assets::Model> highscoreTextModel;
  std::unique_ptr<assets::Model> laserTextModel;
  std::unique_ptr<assets::Model> levelTextModel;
  std::unique_ptr<assets::Model> quitTextModel;
  std::unique_ptr<assets::Model> scoreTextModel;
  std::unique_ptr<assets::Model> startGameTextModel;

  // Index d holds digit d.
  std::vector<std::unique_ptr<assets::Model>> digitModels;
  std::vector<std::unique_ptr<GuiElement>> digitElements;

  // Placements of the digit rows, leftmost first.
  std::vector<glm::mat4> scorePlaces;
  std::vector<glm::mat4> highscorePlaces;
  std::vector<glm::mat4> levelPlaces;
  std::vector<glm::mat4> lastGamePlaces;

  // The "NEW BEST" mark beside a lost game's score.
  std::unique_ptr<assets::Model> newBestTextModel;
  // "+1 LIFE" under the banner of a level that gave a life back, and
  // "DEMO" over a kept game playing behind the menu.
  std::unique_ptr<assets::Model> lifeBackTextModel;
  std::unique_ptr<assets::Model> demoTextModel;
  // The menu's title logo, the mark around the selected entry, and the
  // see-through cover that dims the scene behind the menu after a lost game.
  std::unique_ptr<assets::Model> titleModel;
  std::unique_ptr<assets::Model> menuMarkerModel;
  std::unique_ptr<assets::Model> menuDimModel;
  // A paused game's shade over the whole screen, its word and its keys.
  std::unique_ptr<assets::Model> pauseShadeModel;
  std::unique_ptr<assets::Model> pausedTextModel;
  std::unique_ptr<assets::Model> pauseKeysTextModel;
  std::unique_ptr<GuiElement> pausedText;
  std::unique_ptr<GuiElement> pauseKeysText;

  std::unique_ptr<GuiElement> lifeIcon1;
  std::unique_ptr<GuiElement> lifeIcon2;
  std::unique_ptr<GuiElement> lifeIcon3;
  std::unique_ptr<GuiElement> laserFrame;
  std::unique_ptr<GuiElement> laserBackground;
  std::unique_ptr<GuiElement> laserBar;

  std::unique_ptr<GuiElement> highscoreText;
  std::unique_ptr<GuiElement> laserText;
  std::unique_ptr<GuiElement> levelText;
  std::unique_ptr<GuiElement> quitText;
  std::unique_ptr<GuiElement> scoreText;
  std::unique_ptr<GuiElement> startGameText;

  const int32_t* width;
  const int32_t* height;

 private:
  // A new element, also listed for followWindowSize.
  std::unique_ptr<GuiElement> element(const glm::vec2& position, float scale,
                                      const assets::Model& model);
  void placeDigitRows();
  // The count places of a digit row, leftmost first: x of place k is
  // firstX + k * step, the step product taken in double.
  std::vector<glm::mat4> digitPlaces(std::size_t count, float firstX, double step, float y,
                                     float scale) const;
  // Draws the row's digits at its places, rightmost first.
  void drawNumber(const std::vector<int>& digits, const std::vector<glm::mat4>& places) const;
  void drawLevelBanner() const;
  void drawLastGame() const;
  // One menu entry centred at `at`, lifted and blue when selected.
  void drawEntry(const std::string& label, const glm::vec2& at, bool selected) const;
  // Run-time text over a dark shadow a little below and to the right, so
  // that it reads over the ship's bright hull as over the sky; lifted and
  // blue when highlighted. Leaves the colour change off.
  void drawShadowedText(const std::string& line, const glm::vec2& at, float scale, const glm::vec3& colour,
                        TextAlign align, bool highlighted) const;
  // Darkens the frozen scene (and the HUD) behind the menu after a lost game.
  void dimBehindMenu() const;
  // Whether the menu darkens what lies behind it: after a lost game, or
  // over a kept game playing behind it.
  bool menuDimsBehind() const;
  // Draws the meshes with the texture program at the placement.
  void drawMeshesAt(const std::vector<std::unique_ptr<assets::Mesh>>& meshes,
                    const glm::mat4& placement) const;

  std::vector<GuiElement*> placedElements_;  // every element built, not owned
};

}  // namespace plinkastrovenor::ui
