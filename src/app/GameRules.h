// The per-frame game rules: new game, score, level completion, game over.
#pragma once

#include <glm/vec3.hpp>

namespace plinkastrovenor::app {

// When the menu asked for it: a fresh level 1 with three lives and no score.
// Returns true when it started one.
bool applyNewGameRule();

// The score grows by speed factor x dt x level number; the highscore follows.
void applyScoreRule(float dt);

// Starts the next level once the player has flown past the current one.
// Returns true when it did.
bool checkLevelCompletion(const glm::vec3& playerPosition);

// Back to the menu when the last life is lost. Returns true when it did.
bool checkGameOver();

}  // namespace plinkastrovenor::app
