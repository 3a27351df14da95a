// Game state construction, level start and the highscore record.
#include "game/GameState.h"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace plinkastrovenor::game {

namespace {
constexpr int32_t kMaxLives = 3;
}

GameState::GameState(const audio::VolumeLevels& volume) {
  highscoreFile = std::make_unique<HighscoreFile>(kHighscoreFileName);
  // Players read "highscore" as the best ever, so it carries over runs.
  highscore = bestRecordedScoreInFile(kHighscoreFileName).value_or(0.0);
  highscoreAtGameStart = highscore;
  boomBox = std::make_unique<audio::BoomBox>(volume);
  boomBox->startMenuSound();
}

std::unique_ptr<Level> GameState::startNextLevel() {
  auto next = std::make_unique<Level>(static_cast<int32_t>(nextLevelNumber));
  level = next.get();
  next->generate(levelSeeds());
  std::cout << "Printing level " << next->number << ": asteroid-density: " << next->asteroidDensity
            << ", pumpkin-density: " << next->pumpkinDensity << ", length: " << next->length
            << ", width: " << next->width << ", height: " << next->height
            << ", base speed: " << next->baseSpeed << "\n";
  speed = next->baseSpeed * 100;
  // A new level can open with a rock in the ship's lane a slice or two
  // ahead: no life goes before the player could see it and react.
  lifeGraceLeft = kLifeGraceSeconds;
  if (lives < kMaxLives) {
    ++lives;
  }
  ++nextLevelNumber;
  return next;
}

float GameState::speedFactor() const {
  return static_cast<float>(speed / (level->baseSpeed * 100));
}

bool GameState::takeLife() {
  if (lives <= 0 || lifeGraceLeft > 0.0f) {
    return false;
  }
  lives -= 1;
  lifeGraceLeft = kLifeGraceSeconds;
  std::cout << "remaining lives " << lives << "/3" << std::endl;
  return true;
}

void GameState::raiseHighscore() {
  if (score > highscore && playback != Playback::kDemo) {
    highscore = score;
  }
}

void GameState::runLifeGraceDown(float dt) { lifeGraceLeft = std::max(lifeGraceLeft - dt, 0.0f); }

void GameState::runMenuLockDown(float stepSeconds) {
  menuLockLeft = std::max(menuLockLeft - stepSeconds, 0.0f);
}

void GameState::recordLostGame() {
  if (!highscoreFile) {
    return;
  }
  std::ostringstream record;
  record << "score " << std::fixed << std::setprecision(2) << score << " highscore " << highscore;
  highscoreFile->append(record.str());
}

}  // namespace plinkastrovenor::game
