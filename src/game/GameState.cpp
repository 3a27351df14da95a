// Level start, lives and the highscore.
#include "game/GameState.h"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace plinkastrovenor::game {

std::unique_ptr<Level> GameState::startNextLevel(uint32_t seed) {
  auto next = std::make_unique<Level>(static_cast<int32_t>(nextLevelNumber));
  next->generate(seed);
  levelNumber = next->number;
  levelBaseSpeed = next->baseSpeed;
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

bool GameState::operator==(const GameState& other) const {
  // A field added to the play data must be compared here too; on the
  // common 64-bit platforms its size tells when one was.
  static_assert(sizeof(void*) != 8 || sizeof(GameState) == 296, "compare the new field of GameState here");
  return laserCooldown == other.laserCooldown && inMenu == other.inMenu && paused == other.paused &&
         playback == other.playback && menuSelection == other.menuSelection && menuLockLeft == other.menuLockLeft &&
         startRequested == other.startRequested && quitRequested == other.quitRequested &&
         gameLost == other.gameLost && lives == other.lives && lifeGraceLeft == other.lifeGraceLeft &&
         nextLevelNumber == other.nextLevelNumber && levelNumber == other.levelNumber &&
         levelBaseSpeed == other.levelBaseSpeed && score == other.score && speed == other.speed &&
         highscore == other.highscore && lastGameScore == other.lastGameScore &&
         lastGameSetHighscore == other.lastGameSetHighscore && highscoreAtGameStart == other.highscoreAtGameStart &&
         challengeDay == other.challengeDay && dayBest == other.dayBest &&
         boost == other.boost && horizontalVelocity == other.horizontalVelocity &&
         verticalVelocity == other.verticalVelocity && feedback == other.feedback && random == other.random;
}

float GameState::speedFactor() const {
  return static_cast<float>(speed / (levelBaseSpeed * 100));
}

bool GameState::takeLife() {
  if (lives <= 0 || lifeGraceLeft > 0.0f) {
    return false;
  }
  lives -= 1;
  lifeGraceLeft = kLifeGraceSeconds;
  std::cout << "remaining lives " << lives << "/" << kMaxLives << std::endl;
  return true;
}

void GameState::raiseHighscore() {
  double& best = challengeDay != 0 ? dayBest : highscore;
  if (score > best && playback != Playback::kDemo) {
    best = score;
  }
}

void GameState::runLifeGraceDown(float dt) { lifeGraceLeft = std::max(lifeGraceLeft - dt, 0.0f); }

void GameState::runMenuLockDown(float stepSeconds) {
  menuLockLeft = std::max(menuLockLeft - stepSeconds, 0.0f);
}

float GameState::graceElapsed() const {
  if (inMenu || paused || lifeGraceLeft <= 0.0f) {
    return -1.0f;
  }
  return kLifeGraceSeconds - lifeGraceLeft;
}

}  // namespace plinkastrovenor::game
