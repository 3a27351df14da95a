// Game state construction, level start and the highscore record.
#include "game/GameState.h"

#include <iomanip>
#include <iostream>

namespace plinkastrovenor::game {

namespace {
constexpr int32_t kMaxLives = 3;
}

GameState::GameState() {
  // Reading and writing together never creates or truncates the file; when
  // it is absent the stream stays failed and nothing is recorded.
  highscoreFile = std::make_unique<std::fstream>(kHighscoreFileName, std::ios::in | std::ios::out);
  boomBox = std::make_unique<audio::BoomBox>();
  boomBox->startMenuSound();
}

std::unique_ptr<Level> GameState::startNextLevel() {
  auto next = std::make_unique<Level>(static_cast<int32_t>(nextLevelNumber));
  level = next.get();
  next->generate();
  std::cout << "Printing level " << next->number << ": asteroid-density: " << next->asteroidDensity
            << ", pumpkin-density: " << next->pumpkinDensity << ", length: " << next->length
            << ", width: " << next->width << ", height: " << next->height
            << ", base speed: " << next->baseSpeed << "\n";
  speed = next->baseSpeed * 100;
  if (lives < kMaxLives) {
    ++lives;
  }
  ++nextLevelNumber;
  ++levelStarts;
  return next;
}

float GameState::speedFactor() const {
  return static_cast<float>(speed / (level->baseSpeed * 100));
}

void GameState::recordLostGame() {
  if (!highscoreFile || !highscoreFile->is_open()) {
    return;
  }
  // Appending keeps every earlier record; the file is never truncated.
  highscoreFile->clear();
  highscoreFile->seekp(0, std::ios::end);
  *highscoreFile << "score " << std::fixed << std::setprecision(2) << score << " highscore "
                 << highscore << '\n';
  highscoreFile->flush();
}

}  // namespace plinkastrovenor::game
